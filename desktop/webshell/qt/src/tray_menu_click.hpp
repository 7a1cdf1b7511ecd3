#pragma once
// Who opens a status-bar icon's menu, which the desktop systems do
// differently. Each system's side lives in its own folder (macos/, linux/).

namespace webshell::platform {

// Whether the system opens a status-bar icon's menu by itself on a click.
bool system_opens_tray_menu_on_click();

}  // namespace webshell::platform
