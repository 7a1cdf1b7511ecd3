#include "commands/dispatch.hpp"

#include "commands/app_commands.hpp"

namespace vantrel::commands {

bool dispatch_command(webshell::InvokeCall&& call) {
  const AppCommand* command = find_app_command(call.command);
  if (!command) return false;
  command->handler(std::move(call));
  return true;
}

}  // namespace vantrel::commands
