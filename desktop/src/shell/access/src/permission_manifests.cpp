#include "shell/access/permission_manifests.hpp"

#include "shell/access/app_manifest.hpp"

#include "webshell/acl/builtin_manifests.hpp"
#include "webshell/acl/permission_naming.hpp"

namespace vantrel::shell {

webshell::acl::PermissionManifests permission_manifests() {
  webshell::acl::PermissionManifests manifests = webshell::acl::builtin_manifests();
  manifests.emplace(webshell::acl::APP_MANIFEST_KEY, app_permission_manifest());
  return manifests;
}

}  // namespace vantrel::shell
