#pragma once
// The notification plugin's commands.

#include "shell_commands.hpp"

namespace webshell {

void add_notification_commands(ShellCommandTable& table);

}  // namespace webshell
