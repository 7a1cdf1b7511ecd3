#include "window_addressing.hpp"

#include "command_arguments.hpp"
#include "qt_app.hpp"
#include "shell_window.hpp"

#include <stdexcept>

namespace webshell {
namespace {

std::string addressed_label(const InvokeCall& call) {
  return optional_text_argument(call, "label").value_or(call.window_label);
}

[[noreturn]] void no_window(const InvokeCall& call, const std::string& label) {
  throw std::runtime_error(call.command + ": window not found: " + label);
}

}  // namespace

std::shared_ptr<Window> addressed_window(QtApp& app, const InvokeCall& call) {
  std::string label = addressed_label(call);
  auto window = app.window(label);
  if (!window) no_window(call, label);
  return window;
}

ShellWindow& addressed_widget(QtApp& app, const InvokeCall& call) {
  std::string label = addressed_label(call);
  ShellWindow* widget = app.shell_window(label);
  if (!widget) no_window(call, label);
  return *widget;
}

}  // namespace webshell
