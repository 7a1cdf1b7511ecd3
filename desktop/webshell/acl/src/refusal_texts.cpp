/*
 * Builds the messages reported when a command key is not allowed by the ACL or not found.
 */
#include "webshell/acl/refusal_texts.hpp"

namespace webshell::acl {

std::string not_allowed_text(std::string_view key) {
  return "Command " + std::string(key) + " not allowed by ACL";
}

std::string not_found_text(std::string_view key) {
  return "Command " + std::string(key) + " not found";
}

}  // namespace webshell::acl
