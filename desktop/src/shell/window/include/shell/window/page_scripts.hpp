#pragma once
// The snippets with which the native side moves the window's page. Each
// replaces the location (no history entry) and swallows any error in the page.

#include <string>
#include <string_view>

namespace vantrel::shell {

// Goes to url unconditionally.
std::string replace_location_script(std::string_view url);

// Goes to url unless the page's path already begins with "/setup".
std::string setup_redirect_script(std::string_view url);

// Goes to url only when the page's origin contains SERVICE_DOMAIN: the local
// page routes itself on the navigation event instead.
std::string service_origin_redirect_script(std::string_view url);

}  // namespace vantrel::shell
