#pragma once
// The access-control catalogue that the application hands to webshell: its
// own manifest under the reserved key, which sorts first, then webshell's
// fourteen.

#include "webshell/acl/permission_manifest.hpp"

namespace vantrel::shell {

webshell::acl::PermissionManifests permission_manifests();

}  // namespace vantrel::shell
