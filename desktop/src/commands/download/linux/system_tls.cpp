// On Linux the OpenSSL back end already verifies against the system's
// certificate store.

#include "system_tls.hpp"

namespace vantrel::commands::download {

void prefer_system_tls(void*) {}

CURLcode use_system_trust(CURL*) {
  return CURLE_OK;
}

}  // namespace vantrel::commands::download
