#pragma once
#include <string_view>

namespace vantrel {

// The service's registrable domain: pages on any of its hosts are the
// dashboard. Fixed at build time; an override of the base URL leaves it alone.
inline constexpr std::string_view SERVICE_DOMAIN = "vantrel.ai";

}  // namespace vantrel
