#pragma once
// The floor for one control exchange: a blocking Unix-socket connect, write
// and read to the line feed, with nothing of the run time around it.

#include <filesystem>
#include <string>

namespace vantrel::daemon::bench {

// The bytes received; empty when the exchange failed.
std::string raw_round_trip(const std::filesystem::path& socket_path, const std::string& request);

}  // namespace vantrel::daemon::bench
