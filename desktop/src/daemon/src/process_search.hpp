#pragma once
// The liveness probe's fallback: a Node.js process that runs the daemon's
// script, found with pgrep and confirmed with ps.

#include "daemon/folders.hpp"

#include <cstdint>
#include <optional>

namespace vantrel::daemon {

std::optional<std::uint32_t> search_process_table(const DaemonPlaces& places);

}  // namespace vantrel::daemon
