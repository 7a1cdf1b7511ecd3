#include "daemon/daemon_status.hpp"

#include <json_text/compact.hpp>

namespace vantrel::daemon {
namespace {

template <class T>
nlohmann::ordered_json or_null(const std::optional<T>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

nlohmann::ordered_json daemon_status_json(const DaemonStatus& status) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["alive"] = status.alive;
  json["pid"] = or_null(status.pid);
  json["connect_url"] = or_null(status.connect_url);
  json["version_hash"] = or_null(status.version_hash);
  return json;
}

std::string serialize_daemon_status(const DaemonStatus& status) {
  return json_text::compact(daemon_status_json(status));
}

}  // namespace vantrel::daemon
