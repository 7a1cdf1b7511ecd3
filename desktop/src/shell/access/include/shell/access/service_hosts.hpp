#pragma once
// The service's domain and its main host, settings of the build. The main
// host is the host of the built-in service origin, where the dashboard lies;
// pages on it and on any subdomain of the domain may call native commands.

#include <string_view>

namespace vantrel {

inline constexpr std::string_view SERVICE_DOMAIN = "vantrel.ai";
inline constexpr std::string_view SERVICE_MAIN_HOST = "app.vantrel.ai";

}  // namespace vantrel
