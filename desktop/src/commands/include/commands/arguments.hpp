#pragma once
// Reading a command's named arguments from the call's payload. A failed read
// is answered "invalid args `{key}` for command `{command}`: {detail}" and
// ends the command before any of its steps runs.

#include "commands/json_reader.hpp"
#include "commands/result.hpp"

#include <webshell/invoke.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vantrel::commands {

std::string invalid_args(std::string_view key, std::string_view command, std::string_view detail);

// Converts a present, non-null member (and, for a required argument, a null
// one) into the argument's type; the failure is the reader's message alone.
template <class T>
using ArgConverter = std::function<base::Outcome<T>(const nlohmann::json&)>;

// Where the arguments come from: the call's payload, and the command name
// that error texts carry.
struct ArgSource {
  const std::variant<nlohmann::json, webshell::RawBytes>& payload;
  std::string_view command;
};

inline ArgSource args_of(const webshell::InvokeCall& call) {
  return {call.payload, call.command};
}

namespace detail {
// The member under key; a JSON null when an optional one is absent (a payload
// that is no object has no members). Fails for a raw-bytes payload and for a
// required member that is absent.
base::Outcome<const nlohmann::json*> find_argument(ArgSource source, std::string_view key,
                                                   bool required);
}  // namespace detail

template <class T>
base::Outcome<T> read_required(ArgSource source, std::string_view key,
                               const ArgConverter<T>& convert) {
  auto member = detail::find_argument(source, key, true);
  if (!member.ok()) return base::Fail{member.error()};
  auto value = convert(*member.value());
  if (!value.ok()) return base::Fail{invalid_args(key, source.command, value.error())};
  return value;
}

template <class T>
base::Outcome<std::optional<T>> read_optional(ArgSource source, std::string_view key,
                                              const ArgConverter<T>& convert) {
  auto member = detail::find_argument(source, key, false);
  if (!member.ok()) return base::Fail{member.error()};
  if (member.value()->is_null()) return std::optional<T>{};
  auto value = convert(*member.value());
  if (!value.ok()) return base::Fail{invalid_args(key, source.command, value.error())};
  return std::optional<T>(std::move(value).value());
}

inline base::Outcome<std::string> read_text_arg(ArgSource source, std::string_view key) {
  return read_required<std::string>(source, key, read_text_value);
}

inline base::Outcome<std::uint32_t> read_u32_arg(ArgSource source, std::string_view key) {
  return read_required<std::uint32_t>(source, key, read_u32_value);
}

inline base::Outcome<std::optional<std::uint32_t>> read_optional_u32_arg(ArgSource source,
                                                                         std::string_view key) {
  return read_optional<std::uint32_t>(source, key, read_u32_value);
}

}  // namespace vantrel::commands
