#pragma once
// The event module: pages listening for, and emitting, events. A page's
// listener is shared with the application module.

#include "shell_commands.hpp"

namespace webshell {

void add_event_commands(ShellCommandTable& table);

// A page's listener for an event, shared by the event and application modules.
void listen_command(QtApp& app, InvokeCall& call);
void unlisten_command(QtApp& app, InvokeCall& call);

}  // namespace webshell
