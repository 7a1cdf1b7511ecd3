#include "daemon/folders.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace vantrel::daemon {
namespace {

// One lookup with the buffer size the system suggests; no retry with more.
std::optional<std::filesystem::path> account_home() {
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested < 0 ? 512 : static_cast<std::size_t>(suggested));
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0)
    return std::nullopt;
  if (!found || !found->pw_dir || found->pw_dir[0] == '\0') return std::nullopt;
  return std::filesystem::path(found->pw_dir);
}

std::optional<std::filesystem::path> home_joined(const char* relative) {
  auto home = home_dir();
  if (!home) return std::nullopt;
  return *home / relative;
}

}  // namespace

std::optional<std::filesystem::path> home_dir() {
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::filesystem::path(home);
  return account_home();
}

std::optional<std::filesystem::path> data_dir() {
  return home_joined(DATA_DIR_NAME);
}

std::optional<std::filesystem::path> config_dir() {
  return home_joined(CONFIG_DIR_NAME);
}

DaemonPlaces daemon_places() {
  auto home = home_dir();
  if (!home) return {};
  return {*home / DATA_DIR_NAME, *home / CONFIG_DIR_NAME, SYSTEM_DIR};
}

bool path_exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace vantrel::daemon
