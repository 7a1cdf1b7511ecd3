#pragma once
// Whether removing the daemon needs the administrator: some piece of it lives
// in a system place, or the application bundle belongs to another user.

#include <filesystem>
#include <vector>

namespace vantrel::commands {

struct SystemPieces {
  std::vector<std::filesystem::path> system_paths;  // any one present means admin
  std::filesystem::path app_bundle;                 // admin when owned by another user
};

// The real places, each under root ("/" in the application; a temporary
// folder in tests).
SystemPieces system_pieces_under(const std::filesystem::path& root);

bool uninstall_needs_admin(const SystemPieces& pieces);
inline bool uninstall_needs_admin() {
  return uninstall_needs_admin(system_pieces_under("/"));
}

}  // namespace vantrel::commands
