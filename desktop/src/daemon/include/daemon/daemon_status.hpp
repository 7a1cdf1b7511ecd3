#pragma once
// What the liveness probe found, and its JSON form for the pages.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace vantrel::daemon {

struct DaemonStatus {
  bool alive = false;
  std::optional<std::uint32_t> pid;  // present exactly when alive
  std::optional<std::string> connect_url;
  std::optional<std::string> version_hash;  // never filled
};

// {"alive":..,"pid":..,"connect_url":..,"version_hash":..} in that order.
nlohmann::ordered_json daemon_status_json(const DaemonStatus& status);
// The same, written compact: {"alive":true,"pid":812,"connect_url":null,"version_hash":null}
std::string serialize_daemon_status(const DaemonStatus& status);

}  // namespace vantrel::daemon
