#pragma once
// Whether webshell's handlers and its table of commands agree, and the
// handler for commands that have no meaning on this platform.

#include "shell_commands.hpp"

#include <string>
#include <vector>

namespace webshell {

// Answers "<key> is not supported on this platform".
void unsupported_command(QtApp& app, InvokeCall& call);
// The modules whose commands, where they have no handler of their own, have
// no meaning on this platform: every such command gets unsupported_command.
void add_unsupported_commands(ShellCommandTable& table, const std::vector<std::string>& manifests);

// What is wrong between the handlers and the commands of the given modules
// and plugins (by manifest key); empty when every default command has a
// handler and every handler is a declared command.
std::vector<std::string> coverage_faults(const ShellCommandTable& table,
                                         const std::vector<std::string>& manifests);

}  // namespace webshell
