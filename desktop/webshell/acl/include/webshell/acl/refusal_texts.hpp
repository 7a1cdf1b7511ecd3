#pragma once
// What a page's call answers when it goes no further: refused by the access
// check, or admitted but answered by no command. Pages and tests compare
// these texts byte for byte.

#include <string>
#include <string_view>

namespace webshell::acl {

// "Command {key} not allowed by ACL"
std::string not_allowed_text(std::string_view key);

// "Command {key} not found"
std::string not_found_text(std::string_view key);

}  // namespace webshell::acl
