#include "tray_menu_click.hpp"

namespace webshell::platform {

// The status item pops its menu up by itself on every click; a second popup
// of the application's own would open another copy.
bool system_opens_tray_menu_on_click() {
  return true;
}

}  // namespace webshell::platform
