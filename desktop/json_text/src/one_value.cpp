#include "json_text/one_value.hpp"

#include <string>

namespace json_text {
namespace {

using nlohmann::json;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

OneValue refused(std::string error) {
  return {std::nullopt, std::move(error)};
}

std::string at_byte(std::size_t index, std::string_view what) {
  return "parse error at byte " + std::to_string(index + 1) + ": " + std::string(what);
}

}  // namespace

OneValue parse_one_value(std::string_view text) {
  // Both would otherwise be passed over: the mark before the value, and a
  // NUL with whatever follows it after the value.
  if (text.starts_with(kByteOrderMark))
    return refused(at_byte(0, "byte-order mark before the value"));
  if (auto nul = text.find('\0'); nul != std::string_view::npos) {
    return refused(at_byte(nul, "NUL byte in JSON text"));
  }
  // The reader keeps its own stack while parsing; a container deeper than
  // the bound is dropped there and then, so it is never built.
  bool too_deep = false;
  auto bound_depth = [&too_deep](int depth, json::parse_event_t event, json&) {
    const bool opens =
        event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (opens && depth >= kMaxDepth) {
      too_deep = true;
      return false;
    }
    return true;
  };
  try {
    json value = json::parse(text, bound_depth);
    if (too_deep) {
      return refused("parse error: nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    return {std::move(value), {}};
  } catch (const json::exception& e) {
    return refused(e.what());
  }
}

}  // namespace json_text
