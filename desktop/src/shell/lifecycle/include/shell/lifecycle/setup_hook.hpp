#pragma once
#include "daemon/folders.hpp"
#include "webshell/app_handle.hpp"

#include <asio/awaitable.hpp>

#include <chrono>
#include <stop_token>
#include <string>

namespace vantrel::shell {

// Runs once on the main thread, right after the window "main" exists: leaves
// the trace line, clears the pause marker, boots an installed daemon that does
// not run, asks the daemon to resume, puts the icon and its menu in the status
// bar and starts the daemon-state watcher. Answers empty on success, else the
// error that ends start-up (the status-bar icon could not be made).
std::string setup_hook(webshell::AppHandle& app);

// The same with the watcher's period given, the watcher ending on stop.
std::string setup_hook_with_period(webshell::AppHandle& app,
                                   std::chrono::steady_clock::duration watch_period,
                                   std::stop_token stop_watch);

// Tells the daemon in those places that the desktop application has opened;
// the outcome, whatever it is, is of no interest (the daemon may not even be
// listening yet). The places are looked up when the hook fires, with the
// trace line, not later on a worker thread.
asio::awaitable<void> resume_on_open(daemon::DaemonPlaces places);

}  // namespace vantrel::shell
