#include "base/home_dir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace base {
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

}  // namespace

std::optional<std::filesystem::path> home_dir() {
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::filesystem::path(home);
  return account_home();
}

}  // namespace base
