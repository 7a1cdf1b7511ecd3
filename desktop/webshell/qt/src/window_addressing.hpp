#pragma once
// The window a window or webview command addresses: the one its "label"
// argument names, else the calling page's own.

#include "webshell/invoke.hpp"
#include "webshell/window.hpp"

#include <memory>

namespace webshell {

class QtApp;
class ShellWindow;

std::shared_ptr<Window> addressed_window(QtApp& app, const InvokeCall& call);
// The widget itself, for reading its state on the main thread.
ShellWindow& addressed_widget(QtApp& app, const InvokeCall& call);

}  // namespace webshell
