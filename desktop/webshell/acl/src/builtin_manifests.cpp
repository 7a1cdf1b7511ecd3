#include "webshell/acl/builtin_manifests.hpp"

#include "webshell/acl/builtin_commands.hpp"
#include "webshell/acl/permission_naming.hpp"

namespace webshell::acl {
namespace {

void add_pair(PermissionManifest& manifest, std::string_view name, std::string_view command) {
  std::string allow = allow_permission_id(name);
  std::string deny = deny_permission_id(name);
  manifest.permissions[allow] = allowing_permission(allow, std::string(command));
  manifest.permissions[deny] = denying_permission(deny, std::string(command));
}

PermissionSet default_set(std::vector<std::string> permissions) {
  PermissionSet set;
  set.identifier = std::string(DEFAULT_SET_IDENTIFIER);
  set.permissions = std::move(permissions);
  return set;
}

PermissionManifest module_manifest(const BuiltinModule& module) {
  PermissionManifest manifest;
  std::vector<std::string> granted;
  for (std::string_view command : module.default_commands) {
    add_pair(manifest, command, command);
    granted.push_back(allow_permission_id(command));
  }
  for (std::string_view command : module.other_commands) add_pair(manifest, command, command);
  for (const PermissionAlias& alias : module.aliases) add_pair(manifest, alias.name, alias.command);
  manifest.default_set = default_set(std::move(granted));
  return manifest;
}

PermissionManifest core_manifest() {
  auto references = core_default_references();
  PermissionManifest manifest;
  manifest.default_set = default_set({references.begin(), references.end()});
  return manifest;
}

}  // namespace

PermissionManifests builtin_manifests() {
  PermissionManifests manifests;
  manifests.emplace(CORE_MANIFEST_KEY, core_manifest());
  for (const BuiltinModule& module : builtin_modules()) {
    manifests.emplace(module.manifest_key, module_manifest(module));
  }
  return manifests;
}

}  // namespace webshell::acl
