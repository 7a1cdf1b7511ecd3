#include "commands_window.hpp"

#include "qt_app.hpp"
#include "shell_window.hpp"
#include "window_addressing.hpp"

namespace webshell {

// The window operations that change something and that pages may call.
void add_window_commands(ShellCommandTable& table) {
  table["window:hide"] = [](QtApp& app, InvokeCall& call) {
    addressed_window(app, call)->hide();
    call.responder.resolve(nullptr);
  };
  table["window:show"] = [](QtApp& app, InvokeCall& call) {
    addressed_window(app, call)->show();
    call.responder.resolve(nullptr);
  };
  table["window:set_focus"] = [](QtApp& app, InvokeCall& call) {
    addressed_window(app, call)->set_focus();
    call.responder.resolve(nullptr);
  };
  // What a double click on a page's own title bar area asks for.
  table["window:internal_toggle_maximize"] = [](QtApp& app, InvokeCall& call) {
    ShellWindow& window = addressed_widget(app, call);
    if (window.minimumSize() != window.maximumSize()) {
      window.isMaximized() ? window.showNormal() : window.showMaximized();
    }
    call.responder.resolve(nullptr);
  };
}

}  // namespace webshell
