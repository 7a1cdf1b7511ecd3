// Certificates are checked against the system's store: libcurl's Secure
// Transport back end does so by itself, so it is chosen where libcurl offers
// more than one; a build with an OpenSSL back end is asked for the system's
// store instead.

#include "system_tls.hpp"

#include "curl_library.hpp"

#include <dlfcn.h>

namespace vantrel::commands::download {

void prefer_system_tls(void* library) {
  auto sslset =
      reinterpret_cast<decltype(&curl_global_sslset)>(::dlsym(library, "curl_global_sslset"));
  // A libcurl without that back end keeps its own; the trust option below
  // then applies.
  if (sslset != nullptr) sslset(CURLSSLBACKEND_SECURETRANSPORT, nullptr, nullptr);
}

CURLcode use_system_trust(CURL* handle) {
  return opened_curl().easy_setopt(handle, CURLOPT_SSL_OPTIONS,
                                   static_cast<long>(CURLSSLOPT_NATIVE_CA));
}

}  // namespace vantrel::commands::download
