#pragma once
#include "webshell/app_handle.hpp"

#include <variant>

namespace vantrel {

// The event loop is ready; the window "main" exists and the setup hook has run.
struct RunReady {};
// The user activated the running application again (its Dock icon, or a
// second launch).
struct RunReopen {
  bool has_visible_windows = false;
};
using RunEvent = std::variant<RunReady, RunReopen>;

// Brings the hidden window back on a reopen; when the daemon has stopped
// meanwhile and is still installed, boots it and reloads the start page.
// Every other event, and a reopen while a window is visible, does nothing.
// Runs on the main thread; the probe holds it while its tools run.
void on_run_event(webshell::AppHandle& app, const RunEvent& event);

}  // namespace vantrel
