#pragma once
// The webview module's commands.

#include "shell_commands.hpp"

namespace webshell {

void add_webview_commands(ShellCommandTable& table);

}  // namespace webshell
