#pragma once
// The shell plugin's open command.

#include "shell_commands.hpp"

namespace webshell {

void add_shell_open_command(ShellCommandTable& table);

}  // namespace webshell
