#pragma once
// The window module's commands that report a window's state.

#include "shell_commands.hpp"

namespace webshell {

void add_window_state_commands(ShellCommandTable& table);

}  // namespace webshell
