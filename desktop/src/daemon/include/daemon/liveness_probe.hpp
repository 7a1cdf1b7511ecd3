#pragma once
// Does the daemon run? The pid file first, then a search of the process table
// for a Node.js process running the daemon's script. Synchronous: it returns
// once every system tool it started (kill, pgrep, ps, through PATH) has ended.
// It never fails; `alive` is true exactly when `pid` is set.

#include "daemon/daemon_status.hpp"
#include "daemon/folders.hpp"

namespace vantrel::daemon {

DaemonStatus probe_daemon();
DaemonStatus probe_daemon_in(const DaemonPlaces& places);

}  // namespace vantrel::daemon
