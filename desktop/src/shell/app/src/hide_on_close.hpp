#pragma once
#include "webshell/qt/builder.hpp"

namespace vantrel::shell {

// Closing a window only hides it: the application stays in the status bar
// and keeps watching the daemon.
void hide_on_close(webshell::Window& window, webshell::WindowEvent& event);

}  // namespace vantrel::shell
