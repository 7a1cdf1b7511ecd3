// On Linux the proxy environment variables are the system's proxy settings,
// which libcurl reads by itself.

#include "system_proxy_settings.hpp"

namespace vantrel::commands::download {

SystemProxySettings read_system_proxy_settings() {
  return {};
}

}  // namespace vantrel::commands::download
