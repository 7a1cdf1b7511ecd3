#pragma once
// How the fixed text of each URL pattern component is canonicalized before
// it is matched, so that it compares equal to what URL canonicalization makes
// of a page's URL. Text whose canonical form needs more than these steps
// (international host names, IP address literals, dot segments in a path,
// non-digits in a port) is refused instead of being guessed at.

#include "base/outcome.hpp"

#include <string>
#include <string_view>

namespace webshell::acl {

base::Outcome<std::string> encode_protocol(std::string_view text);
base::Outcome<std::string> encode_userinfo(std::string_view text);
base::Outcome<std::string> encode_hostname(std::string_view text);
base::Outcome<std::string> encode_port(std::string_view text);
base::Outcome<std::string> encode_pathname(std::string_view text);
base::Outcome<std::string> encode_opaque_pathname(std::string_view text);
base::Outcome<std::string> encode_search(std::string_view text);
base::Outcome<std::string> encode_hash(std::string_view text);

}  // namespace webshell::acl
