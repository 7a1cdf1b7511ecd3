#pragma once
// webshell's fourteen permission manifests: the umbrella "core", whose
// default set bundles the default sets of the nine core modules, and one for
// each core module and plugin, with an allowing and a denying permission per
// command (and per alias) and a default set of allowing permissions.

#include "webshell/acl/permission_manifest.hpp"

namespace webshell::acl {

PermissionManifests builtin_manifests();

}  // namespace webshell::acl
