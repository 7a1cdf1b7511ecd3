#pragma once
// Asks the running daemon to do something over its Unix-domain control socket:
// one JSON request line out, one JSON reply line back, one new connection per
// call, closed on every path. Runs as a coroutine on the run time.

#include "base/outcome.hpp"
#include "daemon/folders.hpp"

#include <asio/awaitable.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace vantrel::daemon {

inline constexpr std::chrono::seconds CONTROL_REPLY_TIMEOUT{5};
inline constexpr std::size_t CONTROL_READ_CHUNK = 4096;

// ok(): the reply's `result` (null when it has none); otherwise the error
// text, e.g. "daemon control socket not found (is Vantrel running?)",
// "connect {path}: {reason}", "daemon control: timeout", or the daemon's own
// `error` string unchanged.
using ControlOutcome = base::Outcome<nlohmann::json>;

// params: its members go into the request at top level; a non-object is ignored.
asio::awaitable<ControlOutcome> control_request(std::string action, nlohmann::json params);
asio::awaitable<ControlOutcome> control_request_in(DaemonPlaces places, std::string action,
                                                   nlohmann::json params);

}  // namespace vantrel::daemon
