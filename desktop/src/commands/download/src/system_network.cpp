#include "system_network.hpp"

#include "curl_library.hpp"
#include "system_proxy_settings.hpp"
#include "system_tls.hpp"

#include <cstdlib>

namespace vantrel::commands::download {

CURLcode apply_system_network(CURL* handle, const FetchOptions& options) {
  const CurlLibrary& curl = opened_curl();
  const ProxyChoice choice = choose_proxy(read_system_proxy_settings(), &std::getenv);
  CURLcode rc = CURLE_OK;
  if (choice.proxy) rc = curl.easy_setopt(handle, CURLOPT_PROXY, choice.proxy->c_str());
  if (rc == CURLE_OK && choice.no_proxy) {
    rc = curl.easy_setopt(handle, CURLOPT_NOPROXY, choice.no_proxy->c_str());
  }
  if (rc == CURLE_OK && !options.ca_file) rc = use_system_trust(handle);
  return rc;
}

}  // namespace vantrel::commands::download
