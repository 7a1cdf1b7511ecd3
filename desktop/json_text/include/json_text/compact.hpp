#pragma once
// JSON written as the pages and the daemon read it: no white space, non-ASCII
// and "/" written as they are, invalid UTF-8 replaced by U+FFFD instead of
// failing the whole text.

#include <string>

namespace json_text {

// For nlohmann::json and nlohmann::ordered_json alike; an ordered value keeps
// its members in the order they were written.
template <class Json>
std::string compact(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace json_text
