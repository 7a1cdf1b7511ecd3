#pragma once
// The application's own icon, which the desktop systems take from different
// places. Each system's side lives in its own folder (macos/, linux/).

class QIcon;

namespace webshell::platform {

// Once the application object exists, with the configuration's window icon.
void set_application_icon(const QIcon& window_icon);

}  // namespace webshell::platform
