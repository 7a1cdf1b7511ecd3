#include "daemon/control_protocol.hpp"

#include "base/utf8.hpp"

#include <json_text/compact.hpp>
#include <json_text/one_value.hpp>

#include <chrono>

namespace vantrel::daemon {
namespace {

using Json = nlohmann::json;

base::Outcome<Json> parse_json(std::string_view line) {
  auto parsed = json_text::parse_one_value(line);
  if (!parsed.value) return base::Fail{std::move(parsed.error)};
  return std::move(*parsed.value);
}

// An `error` string fails the request; anything else is its `result`.
base::Outcome<Json> interpret_reply(const Json& reply) {
  if (!reply.is_object()) return Json(nullptr);
  if (auto error = reply.find("error"); error != reply.end() && error->is_string()) {
    return base::Fail{error->get<std::string>()};
  }
  auto result = reply.find("result");
  return result == reply.end() ? Json(nullptr) : *result;
}

}  // namespace

std::string control_request_id(std::uint64_t micros) {
  return "tray_" + std::to_string(micros);
}

std::string control_request_id() {
  using namespace std::chrono;
  const auto since_epoch =
      duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return control_request_id(since_epoch < 0 ? 0 : static_cast<std::uint64_t>(since_epoch));
}

std::string control_request_line(std::string_view action, const nlohmann::json& params,
                                 std::string_view id) {
  Json request = Json::object();  // a sorted map: keys go out in byte order
  request["id"] = id;
  request["action"] = action;
  if (params.is_object()) {
    for (const auto& [key, value] : params.items()) request[key] = value;
  }
  return json_text::compact(request) + "\n";
}

base::Outcome<Json> wrap_reply_parse_failure(base::Outcome<Json> parsed, std::string_view line) {
  if (parsed.ok()) return parsed;
  return base::Fail{"parse response: " + parsed.error() + " (" + std::string(line) + ")"};
}

base::Outcome<Json> parse_control_reply(std::string_view received) {
  // The whole buffer is checked, bytes after the reply line included.
  if (auto bad = base::utf8_error(received)) return base::Fail{"utf8: " + *bad};
  const std::string_view line = received.substr(0, received.find('\n'));
  auto parsed = wrap_reply_parse_failure(parse_json(line), line);
  if (!parsed.ok()) return parsed;
  return interpret_reply(parsed.value());
}

}  // namespace vantrel::daemon
