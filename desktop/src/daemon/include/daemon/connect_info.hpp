#pragma once
// The connect URL that the daemon leaves in "connect_info.json".

#include "base/outcome.hpp"
#include "daemon/folders.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace vantrel::daemon {

// The text member `url` of the first "connect_info.json" that yields one,
// looking in the data folder, then the configuration folder. A file that is
// missing, unreadable, not UTF-8, not exactly one JSON object, or whose `url`
// is not a string is passed over.
std::optional<std::string> read_connect_url();

// One folder's "connect_info.json" parsed whole (any JSON value), or
// "read connect_info: {}" (the system's reason, "not a regular file", or the
// UTF-8 fault), "parse connect_info: {}".
base::Outcome<nlohmann::json> read_connect_info_in(const std::filesystem::path& folder);
std::optional<std::string> read_connect_url_in(const DaemonPlaces& places);

}  // namespace vantrel::daemon
