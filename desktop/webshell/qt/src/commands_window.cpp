#include "qt_app.hpp"
#include "shell_commands.hpp"
#include "shell_window.hpp"

#include <stdexcept>

namespace webshell {
namespace {

// The window a call addresses: its "label" argument, else the caller's own.
std::shared_ptr<Window> addressed_window(QtApp& app, const InvokeCall& call) {
  const auto* args = std::get_if<nlohmann::json>(&call.payload);
  std::string label = call.window_label;
  if (args && args->is_object() && args->contains("label") && (*args)["label"].is_string()) {
    label = (*args)["label"].get<std::string>();
  }
  auto window = app.window(label);
  if (!window) throw std::runtime_error("window not found: " + label);
  return window;
}

}  // namespace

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
  table["window:is_visible"] = [](QtApp& app, InvokeCall& call) {
    call.responder.resolve(addressed_window(app, call)->is_visible());
  };
}

}  // namespace webshell
