#include "shell_commands.hpp"

#include "qt_app.hpp"

#include <stdexcept>

namespace webshell {

ShellCommands::ShellCommands(QtApp& app) : app_(app) {
  add_event_commands(table_);
  add_app_commands(table_);
  add_window_commands(table_);
  if (app.has_plugin("process")) add_process_commands(table_);
  if (app.has_plugin("shell")) add_shell_open_command(table_);
  if (app.has_plugin("notification")) add_notification_commands(table_);
}

bool ShellCommands::run(InvokeCall& call) {
  auto it = table_.find(call.command);
  if (it == table_.end()) return false;
  try {
    it->second(app_, call);
  } catch (const std::exception& e) {
    call.responder.reject(std::string(e.what()));
  }
  return true;
}

const nlohmann::json& argument(const InvokeCall& call, const char* key) {
  static const nlohmann::json absent;
  const auto* args = std::get_if<nlohmann::json>(&call.payload);
  if (!args || !args->is_object() || !args->contains(key)) {
    throw std::invalid_argument(std::string("invalid args `") + key + "` for command `" +
                                call.command + "`: command " + call.command +
                                " missing required key " + key);
  }
  return (*args)[key];
}

std::string text_argument(const InvokeCall& call, const char* key) {
  const auto& value = argument(call, key);
  if (!value.is_string()) {
    throw std::invalid_argument(std::string("invalid args `") + key + "` for command `" +
                                call.command + "`: expected a string");
  }
  return value.get<std::string>();
}

}  // namespace webshell
