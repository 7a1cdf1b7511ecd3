#pragma once
// Where an install or uninstall script may be fetched from: the service's
// origin over HTTPS, and nowhere else.

#include <base/outcome.hpp>

#include <string>
#include <string_view>

namespace vantrel::commands::download {

inline constexpr std::string_view PLAIN_HTTP_REFUSAL = "refusing to fetch script over http";
inline constexpr std::string_view FOREIGN_ORIGIN_REFUSAL =
    "refusing to fetch script from outside the service origin";

// The script's address for a page's url: an https address on the base URL's
// origin, or a path on the service; plain HTTP and other origins are refused.
// An https address needs libcurl to be checked: when it cannot be opened, the
// answer is the client's "build http client: {}", as the download would give.
base::Outcome<std::string> resolve_script_address(std::string_view url, std::string_view base_url);

}  // namespace vantrel::commands::download
