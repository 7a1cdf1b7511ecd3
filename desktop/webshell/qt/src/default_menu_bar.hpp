#pragma once
// The shell's default menu bar, which only macOS shows: the application menu
// that Qt makes (About, Hide, Quit), then the default menus. Each system's
// side lives in its own folder (macos/, linux/).

namespace webshell::platform {

// Once the application object exists; the menu bar is shared by every window.
void add_default_menu_bar();

}  // namespace webshell::platform
