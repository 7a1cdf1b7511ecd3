#pragma once
// The application's own permission manifest: one allowing permission for each
// command of the application's command table, no denying permission, no
// default set.

#include "webshell/acl/permission_manifest.hpp"

namespace vantrel::shell {

webshell::acl::PermissionManifest app_permission_manifest();

}  // namespace vantrel::shell
