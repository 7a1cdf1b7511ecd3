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

}  // namespace webshell
