#include "daemon/control_socket_path.hpp"

#include "base/path_exists.hpp"
#include "base/utf8.hpp"

#include <cstdlib>

namespace vantrel::daemon {

std::optional<std::filesystem::path> control_socket_path(const DaemonPlaces& places) {
  const char* configured = std::getenv("VANTREL_CONTROL_SOCKET");
  if (configured && !base::utf8_error(configured)) return std::filesystem::path(configured);
  // The system folder comes first, even when its socket was left behind by a
  // daemon that has gone: the per-user sockets are then not tried.
  for (const auto& folder :
       {std::optional(places.system_dir), places.data_dir, places.config_dir}) {
    if (folder && base::path_exists(*folder / CONTROL_SOCKET_FILE))
      return *folder / CONTROL_SOCKET_FILE;
  }
  return std::nullopt;
}

}  // namespace vantrel::daemon
