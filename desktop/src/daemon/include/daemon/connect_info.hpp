#pragma once
// The connect URL that the daemon leaves in "connect_info.json".

#include "daemon/folders.hpp"

#include <optional>
#include <string>

namespace vantrel::daemon {

// The text member `url` of the first "connect_info.json" that yields one,
// looking in the data folder, then the configuration folder. A file that is
// missing, unreadable, not UTF-8, not exactly one JSON object, or whose `url`
// is not a string is passed over.
std::optional<std::string> read_connect_url();
std::optional<std::string> read_connect_url_in(const DaemonPlaces& places);

}  // namespace vantrel::daemon
