#include "commands/json_reader.hpp"

#include <json_text/compact.hpp>

#include <limits>

namespace vantrel::commands {

using nlohmann::json;

std::string describe_json_value(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "boolean `" + value.dump() + "`";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "integer `" + value.dump() + "`";
    case json::value_t::number_float:
      return "floating point `" + value.dump() + "`";
    case json::value_t::string:
      return "string " + json_text::compact(value);
    case json::value_t::array:
      return "sequence";
    case json::value_t::object:
      return "map";
    default:
      return "value";
  }
}

std::string invalid_type(const json& value, std::string_view expected) {
  return "invalid type: " + describe_json_value(value) + ", expected " + std::string(expected);
}

base::Outcome<std::string> read_text_value(const json& value) {
  if (!value.is_string()) return base::Fail{invalid_type(value, "a string")};
  return value.get<std::string>();
}

base::Outcome<std::uint32_t> read_u32_value(const json& value) {
  if (!value.is_number_integer()) return base::Fail{invalid_type(value, "u32")};
  constexpr auto max = std::numeric_limits<std::uint32_t>::max();
  bool in_range = value.is_number_unsigned()
                      ? value.get<std::uint64_t>() <= max
                      : value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= max;
  if (!in_range)
    return base::Fail{"invalid value: " + describe_json_value(value) + ", expected u32"};
  return static_cast<std::uint32_t>(value.get<std::uint64_t>());
}

base::Outcome<TextMap> read_text_map_value(const json& value) {
  if (!value.is_object()) return base::Fail{invalid_type(value, "a map")};
  TextMap map;
  for (const auto& [key, member] : value.items()) {
    auto text = read_text_value(member);
    if (!text.ok()) return base::Fail{text.error()};
    map.emplace(key, std::move(text).value());
  }
  return map;
}

}  // namespace vantrel::commands
