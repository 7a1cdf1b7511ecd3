#include "commands/arguments.hpp"

namespace vantrel::commands {

std::string invalid_args(std::string_view key, std::string_view command, std::string_view detail) {
  std::string text = "invalid args `";
  text.append(key).append("` for command `").append(command).append("`: ").append(detail);
  return text;
}

namespace detail {

namespace {
const nlohmann::json& null_json() {
  static const nlohmann::json null_value;
  return null_value;
}
}  // namespace

base::Outcome<const nlohmann::json*> find_argument(ArgSource source, std::string_view key,
                                                   bool required) {
  const std::string command(source.command);
  const auto* payload = std::get_if<nlohmann::json>(&source.payload);
  if (payload == nullptr) {
    std::string detail = "command " + command + " expected a value for key " + std::string(key) +
                         " but the IPC call used a bytes payload";
    return base::Fail{invalid_args(key, command, detail)};
  }
  if (payload->is_object()) {
    auto it = payload->find(key);
    if (it != payload->end()) return &*it;
  }
  if (required) {
    std::string detail = "command " + command + " missing required key " + std::string(key);
    return base::Fail{invalid_args(key, command, detail)};
  }
  return &null_json();
}

}  // namespace detail
}  // namespace vantrel::commands
