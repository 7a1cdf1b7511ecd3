#include "webshell/acl/builtin_commands.hpp"

#include <array>

namespace webshell::acl {
namespace {

using Names = std::string_view[];

// clang-format off
constexpr Names APP_DEFAULT = {
    "version", "name", "identifier", "webshell_version", "bundle_type", "register_listener",
    "remove_listener", "supports_multiple_windows"};
constexpr Names APP_OTHER = {
    "hide", "show", "default_window_icon", "list_data_stores", "remove_data_store", "set_theme",
    "set_dock_visibility"};

constexpr Names EVENT_DEFAULT = {"listen", "unlisten", "emit", "emit_to"};

constexpr Names IMAGE_DEFAULT = {"create", "from_bytes", "from_path", "rgba", "size"};

constexpr Names MENU_DEFAULT = {
    "create", "append", "prepend", "insert", "remove", "remove_at", "items", "get", "popup",
    "create_default", "set_as_app_menu", "set_as_window_menu", "text", "set_text", "is_enabled",
    "set_enabled", "set_accelerator", "set_as_macos_window_menu", "set_as_macos_help_menu",
    "is_checked", "set_checked", "set_icon"};

constexpr Names PATH_DEFAULT = {
    "resolve_directory", "resolve", "normalize", "join", "dirname", "extname", "basename",
    "is_absolute"};

constexpr Names RESOURCES_DEFAULT = {"close"};

constexpr Names TRAY_DEFAULT = {
    "create", "get_by_id", "remove_by_id", "set_icon", "set_menu", "set_tooltip", "set_title",
    "set_visible", "set_temp_dir_path", "set_icon_as_template", "set_icon_with_template",
    "set_show_menu_on_left_click"};

constexpr Names WEBVIEW_DEFAULT = {"get_all", "position", "size", "toggle_devtools"};
constexpr Names WEBVIEW_OTHER = {
    "create", "create_window", "print", "reparent", "clear_browsing_data", "set_auto_resize",
    "set_background_color", "set_focus", "set_position", "set_size", "set_zoom", "close", "hide",
    "show"};

// What reads a window's state and changes nothing.
constexpr Names WINDOW_DEFAULT = {
    "get_all", "scale_factor", "inner_position", "outer_position", "inner_size", "outer_size",
    "is_fullscreen", "is_minimized", "is_maximized", "is_focused", "is_decorated", "is_resizable",
    "is_maximizable", "is_minimizable", "is_closable", "is_visible", "is_enabled",
    "is_always_on_top", "title", "current_monitor", "primary_monitor", "monitor_from_point",
    "available_monitors", "cursor_position", "theme", "activity_name", "scene_identifier",
    "internal_toggle_maximize"};
// What creates, closes, destroys or changes a window.
constexpr Names WINDOW_OTHER = {
    "create", "close", "destroy", "show", "hide", "set_focus", "center", "request_user_attention",
    "set_resizable", "set_maximizable", "set_minimizable", "set_closable", "set_title", "maximize",
    "unmaximize", "toggle_maximize", "minimize", "unminimize", "set_decorations", "set_shadow",
    "set_effects", "set_always_on_top", "set_always_on_bottom", "set_visible_on_all_workspaces",
    "set_content_protected", "set_size", "set_min_size", "set_max_size", "set_size_constraints",
    "set_position", "set_fullscreen", "set_simple_fullscreen", "set_skip_taskbar",
    "set_cursor_grab", "set_cursor_visible", "set_cursor_icon", "set_cursor_position",
    "set_ignore_cursor_events", "start_dragging", "start_resize_dragging", "set_badge_count",
    "set_badge_label", "set_overlay_icon", "set_progress_bar", "set_icon", "set_title_bar_style",
    "set_theme", "set_background_color", "set_enabled", "set_focusable"};

constexpr Names DIALOG_DEFAULT = {"message", "save", "open"};
// Asking and confirming are message dialogs with other buttons.
constexpr PermissionAlias DIALOG_ALIASES[] = {{"ask", "message"}, {"confirm", "message"}};

constexpr Names NOTIFICATION_DEFAULT = {
    "is_permission_granted", "permission_state", "request_permission", "notify",
    "register_action_types", "register_listener", "remove_listener", "cancel", "get_pending",
    "get_active", "remove_active", "create_channel", "delete_channel", "list_channels", "show",
    "batch"};

constexpr Names PROCESS_DEFAULT = {"exit", "restart"};

constexpr Names SHELL_DEFAULT = {"open"};
constexpr Names SHELL_OTHER = {"execute", "kill", "spawn", "write_stdin"};

const std::array<BuiltinModule, 13> MODULES = {{
    {"core:app", APP_DEFAULT, APP_OTHER, {}},
    {"core:event", EVENT_DEFAULT, {}, {}},
    {"core:image", IMAGE_DEFAULT, {}, {}},
    {"core:menu", MENU_DEFAULT, {}, {}},
    {"core:path", PATH_DEFAULT, {}, {}},
    {"core:resources", RESOURCES_DEFAULT, {}, {}},
    {"core:tray", TRAY_DEFAULT, {}, {}},
    {"core:webview", WEBVIEW_DEFAULT, WEBVIEW_OTHER, {}},
    {"core:window", WINDOW_DEFAULT, WINDOW_OTHER, {}},
    {"dialog", DIALOG_DEFAULT, {}, DIALOG_ALIASES},
    {"notification", NOTIFICATION_DEFAULT, {}, {}},
    {"process", PROCESS_DEFAULT, {}, {}},
    {"shell", SHELL_DEFAULT, SHELL_OTHER, {}},
}};

constexpr std::string_view CORE_DEFAULT[] = {
    "core:path", "core:event", "core:window", "core:webview", "core:app", "core:image",
    "core:resources", "core:menu", "core:tray"};
// clang-format on

}  // namespace

std::span<const BuiltinModule> builtin_modules() {
  return MODULES;
}

std::span<const std::string_view> core_default_references() {
  return CORE_DEFAULT;
}

}  // namespace webshell::acl
