#pragma once
// The application's invoke handler: the one entry through which page scripts
// reach native code. It knows eighteen commands; nine answer in place, nine
// run as one task each and answer when they finish.

#include <webshell/invoke.hpp>

namespace vantrel::commands {

// True for the eighteen names (the call is answered, now or from its task);
// false for any other, with the call left unanswered for the shell.
bool dispatch_command(webshell::InvokeCall&& call);

}  // namespace vantrel::commands
