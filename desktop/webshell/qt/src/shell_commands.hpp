#pragma once
// webshell's own commands: the keys with a ":" that pages invoke, such as
// "event:listen" or "shell:open". Each runs on the main thread.

#include "webshell/invoke.hpp"

#include <functional>
#include <map>
#include <string>

namespace webshell {

class QtApp;

using ShellCommand = std::function<void(QtApp& app, InvokeCall& call)>;
using ShellCommandTable = std::map<std::string, ShellCommand, std::less<>>;

class ShellCommands {
 public:
  explicit ShellCommands(QtApp& app);
  // Answers the call; false for a key webshell does not have.
  bool run(InvokeCall& call);

 private:
  QtApp& app_;
  ShellCommandTable table_;
};

// The families, each in its own file.
void add_event_commands(ShellCommandTable& table);
void add_app_commands(ShellCommandTable& table);
void add_window_commands(ShellCommandTable& table);
void add_process_commands(ShellCommandTable& table);
void add_shell_open_command(ShellCommandTable& table);
void add_notification_commands(ShellCommandTable& table);

// Argument helpers shared by the families: the object's member, or throw
// std::invalid_argument naming it.
const nlohmann::json& argument(const InvokeCall& call, const char* key);
std::string text_argument(const InvokeCall& call, const char* key);

}  // namespace webshell
