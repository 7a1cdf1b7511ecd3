#pragma once
// A URL pattern's constructor string, cut into its components.

#include "base/outcome.hpp"
#include "webshell/acl/url_pattern.hpp"

#include <string_view>

namespace webshell::acl {

// A string that names a host but no port gets the port "", which matches the
// default port alone.
base::Outcome<UrlPatternInit> parse_constructor_string(std::string_view text);

}  // namespace webshell::acl
