#include "application_icon.hpp"

namespace webshell::platform {

// The Dock shows the bundle's icon (CFBundleIconFile). Qt would make the
// application's icon the Dock's image, so the small window icon stays unset;
// a Mac window has no icon of its own to show it.
void set_application_icon(const QIcon&) {}

}  // namespace webshell::platform
