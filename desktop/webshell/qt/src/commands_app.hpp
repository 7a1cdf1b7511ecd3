#pragma once
// The application module's commands.

#include "shell_commands.hpp"

namespace webshell {

void add_app_commands(ShellCommandTable& table);

}  // namespace webshell
