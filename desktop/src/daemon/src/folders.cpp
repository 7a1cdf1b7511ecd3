#include "daemon/folders.hpp"

#include "base/home_dir.hpp"

namespace vantrel::daemon {
namespace {

std::optional<std::filesystem::path> home_joined(const char* relative) {
  auto home = base::home_dir();
  if (!home) return std::nullopt;
  return *home / relative;
}

}  // namespace

std::optional<std::filesystem::path> data_dir() {
  return home_joined(DATA_DIR_NAME);
}

std::optional<std::filesystem::path> config_dir() {
  return home_joined(CONFIG_DIR_NAME);
}

DaemonPlaces daemon_places() {
  auto home = base::home_dir();
  if (!home) return {};
  return {*home / DATA_DIR_NAME, *home / CONFIG_DIR_NAME, SYSTEM_DIR};
}

}  // namespace vantrel::daemon
