#pragma once
// The in-place commands that act on the application and the system: opening
// a URL, the pending count in the managed state, quitting. Like every
// in-place command they run on the thread that delivered the call (the main
// thread) and do short work only.

#include "commands/result.hpp"

#include <webshell/app_handle.hpp>
#include <webshell/invoke.hpp>

namespace vantrel::commands {

// Hands the url to `open`, never waiting for it; a value that begins with
// "-" is refused ("open: {}") and nothing is started.
Answer open_url(const webshell::InvokeCall& call);
// Stores `count` in AppState's pending count.
Answer set_pending_count(const webshell::InvokeCall& call);

// Hides the window "main", asks the application to exit with 0 and ends the
// process with status 0 at once; never answers and never returns.
[[noreturn]] void quit_app(webshell::AppHandle* app);

}  // namespace vantrel::commands
