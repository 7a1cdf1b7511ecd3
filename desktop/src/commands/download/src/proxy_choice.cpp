#include "commands/download/proxy_choice.hpp"

#include <base/ascii_text.hpp>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace vantrel::commands::download {
namespace {

// libcurl takes an https address's proxy from these, in its own order, and
// treats a variable set to the empty text as not set.
constexpr std::initializer_list<const char*> kProxyVariables = {"https_proxy", "HTTPS_PROXY",
                                                                "all_proxy", "ALL_PROXY"};
constexpr std::initializer_list<const char*> kNoProxyVariables = {"no_proxy", "NO_PROXY"};

bool any_set(const EnvironmentLookup& environment, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* name) {
    const char* value = environment(name);
    return value != nullptr && *value != '\0';
  });
}

std::string proxy_address(const SystemProxySettings& system) {
  const bool ipv6 = system.https_host.find(':') != std::string::npos;
  std::string address = "http://" + (ipv6 ? "[" + system.https_host + "]" : system.https_host);
  if (system.https_port > 0) address += ":" + std::to_string(system.https_port);
  return address;
}

// "169.254/16" means 169.254.0.0/16; libcurl wants the whole address.
std::string full_network(std::string_view entry) {
  const auto slash = entry.find('/');
  std::string address(entry.substr(0, slash));
  if (address.empty() || address.find_first_not_of("0123456789.") != std::string::npos) {
    return std::string(entry);
  }
  for (auto dots = std::count(address.begin(), address.end(), '.'); dots < 3; ++dots) {
    address += ".0";
  }
  return address + std::string(entry.substr(slash));
}

std::optional<std::string> curl_form(std::string_view entry) {
  entry = base::trim_blanks(entry);
  if (entry.empty()) return std::nullopt;
  if (entry == "*") return "*";
  if (entry.starts_with("*.")) entry.remove_prefix(1);
  if (entry.find('*') != std::string_view::npos) return std::nullopt;
  if (entry.find('/') != std::string_view::npos) return full_network(entry);
  return std::string(entry);
}

}  // namespace

std::string no_proxy_list(const std::vector<std::string>& exceptions) {
  std::string list;
  for (const auto& exception : exceptions) {
    const auto entry = curl_form(exception);
    if (!entry) continue;
    if (!list.empty()) list += ",";
    list += *entry;
  }
  return list;
}

ProxyChoice choose_proxy(const SystemProxySettings& system, const EnvironmentLookup& environment) {
  ProxyChoice choice;
  if (!system.https_enabled || system.https_host.empty()) return choice;
  // A proxy variable makes libcurl use it together with the variables'
  // exceptions; nothing of the system's is set then.
  if (any_set(environment, kProxyVariables)) return choice;
  choice.proxy = proxy_address(system);
  if (!any_set(environment, kNoProxyVariables)) {
    if (std::string list = no_proxy_list(system.exceptions); !list.empty()) choice.no_proxy = list;
  }
  return choice;
}

}  // namespace vantrel::commands::download
