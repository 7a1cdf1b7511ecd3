#include "default_menu_bar.hpp"

namespace webshell::platform {

// A Linux desktop gives each window its frame and the frame's menu; there is
// no application-wide menu bar to fill.
void add_default_menu_bar() {}

}  // namespace webshell::platform
