#pragma once
// A pid as text, as the daemon's pid file and the process search give it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel::daemon {

// A pid as the daemon writes it: Unicode white space around an optional "+"
// and ASCII digits, at most 4294967295.
std::optional<std::uint32_t> parse_pid(std::string_view text);

}  // namespace vantrel::daemon
