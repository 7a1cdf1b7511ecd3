#pragma once
// webshell's own commands: the keys with a ":" that pages invoke, such as
// "event:listen" or "shell:open". Each runs on the main thread. The names
// come from webshell's table of its modules and plugins; at start-up every
// command that a module grants by default must have a handler here, and
// every handler must be a command of that table.

#include "command_arguments.hpp"
#include "webshell/invoke.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace webshell {

class QtApp;

using ShellCommand = std::function<void(QtApp& app, InvokeCall& call)>;
using ShellCommandTable = std::map<std::string, ShellCommand, std::less<>>;

class ShellCommands {
 public:
  // Throws std::logic_error when the handlers and the command table disagree.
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
void add_window_state_commands(ShellCommandTable& table);
void add_monitor_commands(ShellCommandTable& table);
void add_webview_commands(ShellCommandTable& table);
void add_path_commands(ShellCommandTable& table);
void add_dialog_commands(ShellCommandTable& table);
void add_file_dialog_commands(ShellCommandTable& table);
void add_process_commands(ShellCommandTable& table);
void add_shell_open_command(ShellCommandTable& table);
void add_notification_commands(ShellCommandTable& table);

// A page's listener for an event, shared by the event and application modules.
void listen_command(QtApp& app, InvokeCall& call);
void unlisten_command(QtApp& app, InvokeCall& call);

// Answers "<key> is not supported on this platform".
void unsupported_command(QtApp& app, InvokeCall& call);
// The modules whose commands, where they have no handler of their own, have
// no meaning on this platform: every such command gets unsupported_command.
void add_unsupported_commands(ShellCommandTable& table, const std::vector<std::string>& manifests);

// What is wrong between the handlers and the commands of the given modules
// and plugins (by manifest key); empty when every default command has a
// handler and every handler is a declared command.
std::vector<std::string> coverage_faults(const ShellCommandTable& table,
                                         const std::vector<std::string>& manifests);

}  // namespace webshell
