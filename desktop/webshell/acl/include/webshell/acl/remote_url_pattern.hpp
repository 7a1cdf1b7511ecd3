#pragma once
// The URL pattern of a remote access context. Its text names a scheme and a
// host; search and hash become "*" when the text gives none or an empty one,
// and the pathname becomes "*" when it is absent, empty or "/", so the pattern
// admits the origin's pages at any path, with any query or fragment.

#include "base/outcome.hpp"
#include "webshell/acl/url_pattern.hpp"

#include <string_view>

namespace webshell::acl {

void widen_remote_pattern(UrlPatternInit& init);

// Parses the constructor string, widens it and compiles it.
base::Outcome<UrlPattern> compile_remote_url_pattern(std::string_view text);

}  // namespace webshell::acl
