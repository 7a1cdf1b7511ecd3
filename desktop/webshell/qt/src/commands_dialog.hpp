#pragma once
// The dialog plugin's message dialogs.

#include "shell_commands.hpp"

namespace webshell {

void add_dialog_commands(ShellCommandTable& table);

}  // namespace webshell
