#include "commands_event.hpp"

#include "bridge.hpp"
#include "qt_app.hpp"
#include "shell_window.hpp"

#include <stdexcept>

namespace webshell {
namespace {

Bridge& calling_bridge(QtApp& app, const InvokeCall& call) {
  ShellWindow* window = app.shell_window(call.window_label);
  if (!window) throw std::runtime_error(call.command + ": window not found: " + call.window_label);
  return window->bridge();
}

long long handler_argument(const InvokeCall& call) {
  const auto& handler = argument(call, "handler");
  if (!handler.is_number_integer()) throw_invalid_argument(call, "handler", "expected an integer");
  return handler.get<long long>();
}

// A target is a window label, given as text or as {label: ...}.
std::string target_label(const InvokeCall& call) {
  const auto& target = argument(call, "target");
  if (target.is_string()) return target.get<std::string>();
  if (target.is_object() && target.contains("label") && target["label"].is_string()) {
    return target["label"].get<std::string>();
  }
  throw_invalid_argument(call, "target", "expected a window label");
}

nlohmann::json payload_argument(const InvokeCall& call) {
  const nlohmann::json* payload = optional_argument(call, "payload");
  return payload ? *payload : nlohmann::json();
}

}  // namespace

void listen_command(QtApp& app, InvokeCall& call) {
  long long handler = handler_argument(call);
  calling_bridge(app, call).listen(text_argument(call, "event"), handler);
  call.responder.resolve(handler);
}

void unlisten_command(QtApp& app, InvokeCall& call) {
  long long handler = handler_argument(call);
  calling_bridge(app, call).unlisten(text_argument(call, "event"), handler);
  call.responder.resolve(nullptr);
}

void add_event_commands(ShellCommandTable& table) {
  table["event:listen"] = &listen_command;
  table["event:unlisten"] = &unlisten_command;
  table["event:emit"] = [](QtApp& app, InvokeCall& call) {
    app.emit(text_argument(call, "event"), payload_argument(call));
    call.responder.resolve(nullptr);
  };
  table["event:emit_to"] = [](QtApp& app, InvokeCall& call) {
    std::string label = target_label(call);
    app.emit_to(label, text_argument(call, "event"), payload_argument(call));
    call.responder.resolve(nullptr);
  };
}

}  // namespace webshell
