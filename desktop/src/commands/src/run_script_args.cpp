#include "commands/run_script_args.hpp"

#include "commands/arguments.hpp"

namespace vantrel::commands {

using nlohmann::json;

namespace {

constexpr std::string_view kRecord = "struct RunScriptArgs";

std::string invalid_length(std::size_t length, std::string_view expected) {
  return "invalid length " + std::to_string(length) + ", expected " + std::string(expected);
}

// Members in byte order of their names (the object keeps them sorted); any
// member other than url and env is ignored, whatever it holds.
base::Outcome<RunScriptArgs> from_object(const json& object) {
  RunScriptArgs args;
  bool has_url = false;
  for (const auto& [name, member] : object.items()) {
    if (name == "env") {
      auto env = read_text_map_value(member);
      if (!env.ok()) return base::Fail{env.error()};
      args.env = std::move(env).value();
    } else if (name == "url") {
      auto url = read_text_value(member);
      if (!url.ok()) return base::Fail{url.error()};
      args.url = std::move(url).value();
      has_url = true;
    }
  }
  if (!has_url) return base::Fail{"missing field `url`"};
  return args;
}

// Elements in field order, then the length: a three-element array with a bad
// first element names the element, not the length.
base::Outcome<RunScriptArgs> from_array(const json& array) {
  if (array.empty())
    return base::Fail{invalid_length(0, std::string(kRecord) + " with 2 elements")};
  RunScriptArgs args;
  auto url = read_text_value(array[0]);
  if (!url.ok()) return base::Fail{url.error()};
  args.url = std::move(url).value();
  if (array.size() >= 2) {
    auto env = read_text_map_value(array[1]);
    if (!env.ok()) return base::Fail{env.error()};
    args.env = std::move(env).value();
  }
  if (array.size() > 2) return base::Fail{invalid_length(array.size(), "fewer elements in array")};
  return args;
}

}  // namespace

base::Outcome<RunScriptArgs> parse_run_script_args(const json& value) {
  if (value.is_object()) return from_object(value);
  if (value.is_array()) return from_array(value);
  return base::Fail{invalid_type(value, kRecord)};
}

base::Outcome<RunScriptArgs> read_run_script_args(const webshell::InvokeCall& call,
                                                  std::string_view command) {
  return read_required<RunScriptArgs>(ArgSource{call.payload, command}, "args",
                                      parse_run_script_args);
}

}  // namespace vantrel::commands
