#pragma once
#include "webshell/image.hpp"

namespace vantrel::shell {

// 32 x 32 RGBA: a disc in the pages' accent colour #7C3AED on transparency;
// pixel (x, y) is opaque exactly when (x - 15.5)^2 + (y - 15.5)^2 <= 253.
const webshell::Image& DEFAULT_WINDOW_ICON();

}  // namespace vantrel::shell
