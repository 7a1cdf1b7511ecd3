#pragma once
// The dialog plugin's file dialogs.

#include "shell_commands.hpp"

namespace webshell {

void add_file_dialog_commands(ShellCommandTable& table);

}  // namespace webshell
