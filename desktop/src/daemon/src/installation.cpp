#include "daemon/installation.hpp"

#include "base/path_exists.hpp"

#include <cstdlib>

namespace vantrel::daemon {

bool is_installed_in(const DaemonPlaces& places) {
  if (places.data_dir && base::path_exists(*places.data_dir / SCRIPT_FILE)) return true;
  if (base::path_exists(places.system_dir / SCRIPT_FILE)) return true;
  return places.config_dir && base::path_exists(*places.config_dir / CONNECT_INFO_FILE);
}

bool is_installed() {
  return is_installed_in(daemon_places());
}

bool launch_agent_installed() {
  const char* home = std::getenv("HOME");
  if (!home) return false;
  // An empty HOME leaves the path relative to the working folder.
  return base::path_exists(std::filesystem::path(home) / USER_LAUNCH_AGENT_PLIST);
}

}  // namespace vantrel::daemon
