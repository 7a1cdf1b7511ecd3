#pragma once
// How webshell names permissions and command keys. A permission's identifier
// is "allow-" or "deny-" and the command's name with underscores written as
// hyphens. A command's key, the text under which a page invokes it, is the
// bare name for the application's own commands and "<namespace>:<name>" for
// webshell's, where the namespace is the manifest key without "core:".

#include "webshell/acl/permission_manifest.hpp"

#include <string>
#include <string_view>

namespace webshell::acl {

// Reserved for the application's own manifest; sorts before every other key.
inline constexpr std::string_view APP_MANIFEST_KEY = "__app__";
// The umbrella manifest of webshell's core modules.
inline constexpr std::string_view CORE_MANIFEST_KEY = "core";
inline constexpr std::string_view DEFAULT_SET_IDENTIFIER = "default";

std::string allow_permission_id(std::string_view command);
std::string deny_permission_id(std::string_view command);

std::string command_key(std::string_view manifest_key, std::string_view command);

// A command key without a namespace is one of the application's own.
bool is_app_command_key(std::string_view key);

Permission allowing_permission(std::string identifier, std::string command);
Permission denying_permission(std::string identifier, std::string command);

}  // namespace webshell::acl
