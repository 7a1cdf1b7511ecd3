#include "shell/tray/tray_menu.hpp"

#include <string>

namespace vantrel::shell {
namespace {

webshell::MenuEntry item(std::string_view id, std::string title) {
  return webshell::MenuEntry::item(std::string(id), std::move(title));
}

}  // namespace

std::vector<webshell::MenuEntry> TrayMenu() {
  using webshell::MenuEntry;
  return {
      item(tray_item::DASHBOARD, "Go to dashboard"),
      MenuEntry::separator(),
      item(tray_item::INSPECT, "Inspect daemon (live log)"),
      MenuEntry::separator(),
      item(tray_item::SWITCH, "Switch provider\u2026"),
      item(tray_item::UNINSTALL, "Uninstall Vantrel\u2026"),
      MenuEntry::separator(),
      item(tray_item::QUIT_DAEMON, "Quit Vantrel"),
  };
}

}  // namespace vantrel::shell
