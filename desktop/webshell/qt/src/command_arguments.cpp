#include "command_arguments.hpp"

#include <stdexcept>

namespace webshell {

void throw_invalid_argument(const InvokeCall& call, std::string_view key, std::string_view detail) {
  std::string text = "invalid args `";
  text.append(key).append("` for command `").append(call.command).append("`: ").append(detail);
  throw std::invalid_argument(text);
}

const nlohmann::json* optional_argument(const InvokeCall& call, std::string_view key) {
  const auto* args = std::get_if<nlohmann::json>(&call.payload);
  if (!args) {
    throw_invalid_argument(call, key,
                           "command " + call.command + " expected a value for key " +
                               std::string(key) + " but the IPC call used a bytes payload");
  }
  if (!args->is_object()) return nullptr;
  auto it = args->find(key);
  return it == args->end() || it->is_null() ? nullptr : &*it;
}

const nlohmann::json& argument(const InvokeCall& call, std::string_view key) {
  const nlohmann::json* value = optional_argument(call, key);
  if (!value) {
    throw_invalid_argument(call, key,
                           "command " + call.command + " missing required key " + std::string(key));
  }
  return *value;
}

std::string text_argument(const InvokeCall& call, std::string_view key) {
  const auto& value = argument(call, key);
  if (!value.is_string()) throw_invalid_argument(call, key, "expected a string");
  return value.get<std::string>();
}

std::optional<std::string> optional_text_argument(const InvokeCall& call, std::string_view key) {
  if (!optional_argument(call, key)) return std::nullopt;
  return text_argument(call, key);
}

bool flag_argument(const InvokeCall& call, std::string_view key, bool fallback) {
  const nlohmann::json* value = optional_argument(call, key);
  if (!value) return fallback;
  if (!value->is_boolean()) throw_invalid_argument(call, key, "expected a boolean");
  return value->get<bool>();
}

std::vector<std::string> text_list_argument(const InvokeCall& call, std::string_view key) {
  const auto& value = argument(call, key);
  std::vector<std::string> texts;
  if (value.is_array()) {
    for (const auto& item : value) {
      if (!item.is_string()) break;
      texts.push_back(item.get<std::string>());
    }
  }
  if (!value.is_array() || texts.size() != value.size()) {
    throw_invalid_argument(call, key, "expected a list of strings");
  }
  return texts;
}

}  // namespace webshell
