#pragma once
// Typed reads of JSON values with the reader's messages, e.g.
// "invalid type: string \"x\", expected u32". The messages end up inside the
// argument errors that pages see.

#include "commands/result.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vantrel::commands {

using TextMap = std::map<std::string, std::string>;

// How a message names an offending value: "null", "boolean `true`",
// "integer `-1`", "floating point `2.5`", "string \"x\"", "sequence", "map".
std::string describe_json_value(const nlohmann::json& value);

// "invalid type: {value}, expected {expected}"
std::string invalid_type(const nlohmann::json& value, std::string_view expected);

base::Outcome<std::string> read_text_value(const nlohmann::json& value);
// An integer from 0 to 4294967295 written without fraction or exponent.
base::Outcome<std::uint32_t> read_u32_value(const nlohmann::json& value);
// An object whose members are all strings.
base::Outcome<TextMap> read_text_map_value(const nlohmann::json& value);

}  // namespace vantrel::commands
