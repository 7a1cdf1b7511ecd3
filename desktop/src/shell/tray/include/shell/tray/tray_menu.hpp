#pragma once
#include "webshell/tray.hpp"

#include <string_view>
#include <vector>

namespace vantrel::shell {

// The one status-bar icon is registered under this id, so the daemon-state
// watcher can find it again after the setup hook has let go of it.
inline constexpr std::string_view TRAY_ID = "vantrel-tray";
// The tooltip until the watcher first tells running from stopped.
inline constexpr std::string_view TRAY_FIRST_TOOLTIP = "Vantrel";

// Ids of the menu's items, as the menu handler compares them.
namespace tray_item {
inline constexpr std::string_view DASHBOARD = "dashboard";
inline constexpr std::string_view INSPECT = "inspect";
inline constexpr std::string_view SWITCH = "switch";
inline constexpr std::string_view UNINSTALL = "uninstall";
inline constexpr std::string_view QUIT_DAEMON = "quit_daemon";
}  // namespace tray_item

// The status-bar icon's menu, top to bottom: five plain, enabled items
// without accelerators and three separators.
std::vector<webshell::MenuEntry> TrayMenu();

}  // namespace vantrel::shell
