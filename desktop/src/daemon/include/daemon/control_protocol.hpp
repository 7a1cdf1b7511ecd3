#pragma once
// The bytes of the control exchange: the request line we write and how the
// daemon's reply is read.

#include "base/outcome.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::daemon {

// "tray_" followed by the microseconds since the Unix epoch (0 before it).
std::string control_request_id();
std::string control_request_id(std::uint64_t micros);

// The compact JSON object, keys in byte order, then "\n". `id` and `action`
// come first and params' members may replace them.
std::string control_request_line(std::string_view action, const nlohmann::json& params,
                                 std::string_view id);

// Passes a parsed value through; a failed parse, whose error() is the JSON
// reader's message, becomes "parse response: {message} ({line})".
base::Outcome<nlohmann::json> wrap_reply_parse_failure(base::Outcome<nlohmann::json> parsed,
                                                       std::string_view line);

// All bytes received (possibly more than the reply line): UTF-8 check, the
// line before the first "\n", JSON, then `error` string or `result`.
base::Outcome<nlohmann::json> parse_control_reply(std::string_view received);

}  // namespace vantrel::daemon
