#pragma once
// JSON text from outside the process, read as exactly one value.
//
// nlohmann's reader alone would take a NUL byte for the end of the text and
// skip a leading byte-order mark, and it builds any depth, while copying,
// converting and writing a value recurse once per level. Every reading of
// files, daemon replies and page messages goes through here instead.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace json_text {

// Arrays and objects nested deeper than this are refused. The values we are
// sent are a few levels deep; this keeps every later walk over a value well
// inside the smallest thread stack we run on.
inline constexpr int kMaxDepth = 128;

struct OneValue {
  std::optional<nlohmann::json> value;
  std::string error;  // the reader's message when there is no value
};

// Exactly one JSON value over all of `text`, white space allowed around it,
// nested at most kMaxDepth deep; anything else gives the reader's message.
OneValue parse_one_value(std::string_view text);

}  // namespace json_text
