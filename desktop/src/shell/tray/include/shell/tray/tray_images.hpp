#pragma once
#include "webshell/image.hpp"

namespace vantrel::shell {

// The status-bar icon's two looks: a filled dot, 40 pixels across, centred in
// 64 x 64 RGBA, fully opaque in one colour and fully transparent around it, so
// that it keeps its colour in light and dark menu bars alike.
extern const webshell::Image TRAY_ICON_RUNNING;  // green, #34C759
extern const webshell::Image TRAY_ICON_STOPPED;  // red, #FF453A

}  // namespace vantrel::shell
