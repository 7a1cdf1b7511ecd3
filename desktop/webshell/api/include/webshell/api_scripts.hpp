#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace webshell {

// The page-side API, in the order pages receive it: the core (which creates
// window.__WEBSHELL__), then the dialog, notification, process and shell
// plugins, each of which adds its namespace to the existing object.
std::vector<std::string> global_api_scripts();

// The script of webshell's isolated world that holds the native transport.
std::string_view isolated_bridge_script();

}  // namespace webshell
