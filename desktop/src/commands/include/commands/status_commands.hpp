#pragma once
// The commands that run on the thread that delivered the call (the main
// thread) and answer before the dispatcher returns. They do short work only:
// a probe, a few status queries, one small file, one process start.

#include "commands/result.hpp"

#include <webshell/app_handle.hpp>
#include <webshell/invoke.hpp>

#include <string>

namespace vantrel::commands {

Answer app_bundle_path();
// The connect URL of a running daemon; else, for an installed one, the boot
// is started and the URL on disk answered; else the base URL and "/".
Answer boot_url();
Answer daemon_status();
Answer is_installed_check();
Answer uninstall_needs_admin_check();
Answer read_connect_info_check();

// Hands the url to `open`, never waiting for it; a value that begins with
// "-" is refused ("open: {}") and nothing is started.
Answer open_url(const webshell::InvokeCall& call);
// Stores `count` in AppState's pending count.
Answer set_pending_count(const webshell::InvokeCall& call);

// Hides the window "main", asks the application to exit with 0 and ends the
// process with status 0 at once; never answers and never returns.
[[noreturn]] void quit_app(webshell::AppHandle* app);

}  // namespace vantrel::commands
