// On Linux the proxy environment variables are the system's proxy settings,
// which libcurl reads by itself, and the OpenSSL back end already verifies
// against the system's certificate store.

#include "system_network.hpp"

namespace vantrel::commands {

SystemProxySettings read_system_proxy_settings() {
  return {};
}

void prefer_system_tls(void*) {}

CURLcode use_system_trust(CURL*) {
  return CURLE_OK;
}

}  // namespace vantrel::commands
