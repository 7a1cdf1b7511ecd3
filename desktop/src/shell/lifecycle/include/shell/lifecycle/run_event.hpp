#pragma once
#include "webshell/app_events.hpp"
#include "webshell/app_handle.hpp"

namespace vantrel::shell {

// What the event loop reports: Ready once the window "main" exists and the
// setup hook has run; Reopen when the user activates the running application
// again (its Dock icon, or a second launch), with whether a window shows.
using RunEvent = webshell::RunEvent;

// Brings the hidden window back on a reopen; when the daemon has stopped
// meanwhile and is still installed, boots it and reloads the start page.
// Every other event, and a reopen while a window is visible, does nothing.
// Runs on the main thread; the probe holds it while its tools run.
void on_run_event(webshell::AppHandle& app, const RunEvent& event);

}  // namespace vantrel::shell
