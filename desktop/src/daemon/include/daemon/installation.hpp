#pragma once
// The two installation tests: is the daemon installed at all, and is it
// registered as the user's own launch agent (rather than a system daemon).

#include "daemon/folders.hpp"

namespace vantrel::daemon {

// True when the data folder's "daemon.js", the system folder's "daemon.js"
// or the configuration folder's "connect_info.json" exists, in that order.
bool is_installed();
bool is_installed_in(const DaemonPlaces& places);

// Whether $HOME/Library/LaunchAgents/com.vantrel.daemon.plist exists. HOME is
// read itself (no account lookup): unset gives false, empty tests the path
// relative to the working folder.
bool launch_agent_installed();

}  // namespace vantrel::daemon
