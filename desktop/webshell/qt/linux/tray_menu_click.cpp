#include "tray_menu_click.hpp"

namespace webshell::platform {

// StatusNotifierItem hosts and XEmbed trays report a left click and leave
// the menu to the application.
bool system_opens_tray_menu_on_click() {
  return false;
}

}  // namespace webshell::platform
