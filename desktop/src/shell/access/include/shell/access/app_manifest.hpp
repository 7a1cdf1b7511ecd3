#pragma once
// The application's own permission manifest: one allowing permission for each
// of its eighteen native commands, no denying permission, no default set.

#include "webshell/acl/permission_manifest.hpp"

#include <span>
#include <string_view>

namespace vantrel {

// The native commands, in byte order, as pages invoke them.
std::span<const std::string_view> app_command_names();

webshell::acl::PermissionManifest app_permission_manifest();

}  // namespace vantrel
