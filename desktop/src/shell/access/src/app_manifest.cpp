#include "shell/access/app_manifest.hpp"

#include <commands/app_commands.hpp>

#include "webshell/acl/permission_naming.hpp"

namespace vantrel::shell {

webshell::acl::PermissionManifest app_permission_manifest() {
  webshell::acl::PermissionManifest manifest;
  for (const auto& command : commands::app_commands()) {
    std::string id = webshell::acl::allow_permission_id(command.name);
    manifest.permissions[id] = webshell::acl::allowing_permission(id, std::string(command.name));
  }
  return manifest;
}

}  // namespace vantrel::shell
