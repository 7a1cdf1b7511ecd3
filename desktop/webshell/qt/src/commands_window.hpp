#pragma once
// The window module's commands that change a window.

#include "shell_commands.hpp"

namespace webshell {

void add_window_commands(ShellCommandTable& table);

}  // namespace webshell
