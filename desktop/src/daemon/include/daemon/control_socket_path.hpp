#pragma once
// Where the daemon's control socket is.

#include "daemon/folders.hpp"

#include <filesystem>
#include <optional>

namespace vantrel::daemon {

// VANTREL_CONTROL_SOCKET when set and valid UTF-8 (not tested for existence),
// else the first existing "control.sock" of the system, data and
// configuration folders.
std::optional<std::filesystem::path> control_socket_path(const DaemonPlaces& places);

}  // namespace vantrel::daemon
