#pragma once
// Reading the named arguments of one of webshell's commands. A bad argument
// throws std::invalid_argument with the system's text for it,
// "invalid args `{key}` for command `{command}`: {detail}", which the call's
// page receives as its error.

#include "webshell/invoke.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace webshell {

[[noreturn]] void throw_invalid_argument(const InvokeCall& call, std::string_view key,
                                         std::string_view detail);

// The member, or null when it is absent or JSON null.
const nlohmann::json* optional_argument(const InvokeCall& call, std::string_view key);
const nlohmann::json& argument(const InvokeCall& call, std::string_view key);

std::string text_argument(const InvokeCall& call, std::string_view key);
std::optional<std::string> optional_text_argument(const InvokeCall& call, std::string_view key);
bool flag_argument(const InvokeCall& call, std::string_view key, bool fallback);
std::vector<std::string> text_list_argument(const InvokeCall& call, std::string_view key);

}  // namespace webshell
