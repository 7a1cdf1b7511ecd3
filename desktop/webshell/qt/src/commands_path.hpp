#pragma once
// The path module's commands.

#include "shell_commands.hpp"

namespace webshell {

void add_path_commands(ShellCommandTable& table);

}  // namespace webshell
