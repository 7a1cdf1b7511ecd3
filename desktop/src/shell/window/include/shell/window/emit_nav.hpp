#pragma once
#include "webshell/app_handle.hpp"

#include <string_view>

namespace vantrel::shell {

inline constexpr std::string_view NAV_EVENT = "vantrel://nav";

// Tells every page (and native listener) to go to route; the payload is the
// route as a JSON string. The local start page routes itself on it.
void emit_nav(webshell::AppHandle& app, std::string_view route);

}  // namespace vantrel::shell
