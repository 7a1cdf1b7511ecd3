/*
 * Derives permission identifiers and command keys from command names and manifest keys, and builds
 * permissions that allow or deny a single command.
 */
#include "webshell/acl/permission_naming.hpp"

#include <algorithm>
#include <cstddef>

namespace webshell::acl {
namespace {

std::string permission_id(std::string_view verb, std::string_view command) {
  std::string id = std::string(verb) + "-" + std::string(command);
  // Only the command part has '_' turned into '-': "read_file" gives "allow-read-file".
  std::replace(id.begin() + static_cast<std::ptrdiff_t>(verb.size()), id.end(), '_', '-');
  return id;
}

}  // namespace

std::string allow_permission_id(std::string_view command) {
  return permission_id("allow", command);
}

std::string deny_permission_id(std::string_view command) {
  return permission_id("deny", command);
}

std::string command_key(std::string_view manifest_key, std::string_view command) {
  if (manifest_key == APP_MANIFEST_KEY) return std::string(command);
  std::string_view ns = manifest_key;
  // Core manifests drop "core:" from the namespace: "core:window" with "close" gives
  // "window:close". Other manifest keys are used whole.
  if (ns.starts_with("core:")) ns.remove_prefix(5);
  return std::string(ns) + ":" + std::string(command);
}

bool is_app_command_key(std::string_view key) {
  return key.find(':') == std::string_view::npos;
}

Permission allowing_permission(std::string identifier, std::string command) {
  Permission permission;
  permission.identifier = std::move(identifier);
  permission.commands.allow.push_back(std::move(command));
  return permission;
}

Permission denying_permission(std::string identifier, std::string command) {
  Permission permission;
  permission.identifier = std::move(identifier);
  permission.commands.deny.push_back(std::move(command));
  return permission;
}

}  // namespace webshell::acl
