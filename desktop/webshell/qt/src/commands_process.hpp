#pragma once
// The process plugin's commands.

#include "shell_commands.hpp"

namespace webshell {

void add_process_commands(ShellCommandTable& table);

}  // namespace webshell
