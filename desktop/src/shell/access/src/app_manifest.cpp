#include "shell/access/app_manifest.hpp"

#include "webshell/acl/permission_naming.hpp"

namespace vantrel {
namespace {

// clang-format off
constexpr std::string_view APP_COMMANDS[] = {
    "app_bundle_path", "autostart_enabled", "boot_url", "daemon_status", "disable_autostart",
    "enable_autostart", "inject_into_local", "is_installed_check", "local_activity", "open_url",
    "quit_app", "read_connect_info", "refresh_connect_url", "run_remote_script",
    "run_remote_script_admin", "set_pending_count", "show_notification", "uninstall_needs_admin"};
// clang-format on

}  // namespace

std::span<const std::string_view> app_command_names() {
  return APP_COMMANDS;
}

webshell::acl::PermissionManifest app_permission_manifest() {
  webshell::acl::PermissionManifest manifest;
  for (std::string_view command : APP_COMMANDS) {
    std::string id = webshell::acl::allow_permission_id(command);
    manifest.permissions[id] = webshell::acl::allowing_permission(id, std::string(command));
  }
  return manifest;
}

}  // namespace vantrel
