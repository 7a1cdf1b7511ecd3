#pragma once
// Compact JSON text as the pages and the daemon read it: no white space,
// non-ASCII and "/" written as they are, invalid UTF-8 replaced by U+FFFD.

#include <nlohmann/json.hpp>

#include <string>

namespace vantrel::daemon {

template <class Json>
std::string compact_json(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vantrel::daemon
