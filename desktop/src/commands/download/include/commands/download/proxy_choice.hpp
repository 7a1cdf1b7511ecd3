#pragma once
// Which proxy a download goes through: the system's network settings, unless
// the usual proxy environment variables say otherwise. libcurl reads those
// variables itself; the system's settings are handed to it only where no
// variable would apply, so the variables win by libcurl's own rules.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::commands::download {

// The system's proxy for HTTPS and the hosts that bypass it, as the system's
// network settings hold them ("*.local", "169.254/16", "example.com").
struct SystemProxySettings {
  bool https_enabled = false;
  std::string https_host;
  int https_port = 0;  // 0: none given
  std::vector<std::string> exceptions;
};

// What to set on the transfer; an absent value is left to libcurl.
struct ProxyChoice {
  std::optional<std::string> proxy;     // CURLOPT_PROXY
  std::optional<std::string> no_proxy;  // CURLOPT_NOPROXY
};

// Reads one environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

ProxyChoice choose_proxy(const SystemProxySettings& system, const EnvironmentLookup& environment);

// The exceptions as libcurl's comma-separated list: "*.local" becomes
// ".local", a short network such as "169.254/16" is written out in full;
// forms libcurl cannot match are left out. Empty when nothing remains.
std::string no_proxy_list(const std::vector<std::string>& exceptions);

}  // namespace vantrel::commands::download
