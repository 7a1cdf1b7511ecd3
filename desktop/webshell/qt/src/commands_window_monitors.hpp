#pragma once
// The window module's commands about the screens and the pointer.

#include "shell_commands.hpp"

namespace webshell {

void add_monitor_commands(ShellCommandTable& table);

}  // namespace webshell
