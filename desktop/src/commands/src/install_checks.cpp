#include "commands/install_checks.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace vantrel::commands {

namespace fs = std::filesystem;

SystemPieces system_pieces_under(const fs::path& root) {
  const char* system_paths[] = {
      "var/vantrel",
      "Library/LaunchDaemons/com.vantrel.daemon.plist",
      "etc/systemd/system/vantrel-daemon.service",
      "etc/sudoers.d/vantrel-claude",
      "etc/sudoers.d/vantrel",
      "usr/local/bin/vantrel-claude-bridge",
      "usr/local/bin/vantrel-fleet",
  };
  SystemPieces pieces{{}, root / "Applications/Vantrel.app"};
  for (const char* relative : system_paths) pieces.system_paths.push_back(root / relative);
  return pieces;
}

// A status query that fails for any reason (a dangling link included) counts
// as the path being absent.
bool uninstall_needs_admin(const SystemPieces& pieces) {
  struct stat status {};
  const auto present = [&status](const fs::path& path) {
    return ::stat(path.c_str(), &status) == 0;
  };
  if (std::any_of(pieces.system_paths.begin(), pieces.system_paths.end(), present)) return true;
  return present(pieces.app_bundle) && status.st_uid != ::getuid();
}

}  // namespace vantrel::commands
