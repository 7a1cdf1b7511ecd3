#include "commands/bundle_path.hpp"

#include <base/utf8.hpp>

#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace vantrel::commands {

namespace fs = std::filesystem;

std::optional<fs::path> executable_path() {
#ifdef __APPLE__
  std::uint32_t size = 0;
  _NSGetExecutablePath(nullptr, &size);
  std::vector<char> buffer(size + 1, '\0');
  if (_NSGetExecutablePath(buffer.data(), &size) != 0) return std::nullopt;
  return fs::path(buffer.data());
#else
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::nullopt;
  return exe;
#endif
}

std::optional<std::string> bundle_path_of(const fs::path& executable) {
  for (fs::path at = executable;; at = at.parent_path()) {
    // A path that ends in a root or in ".." has no last component to test.
    fs::path name = at.filename();
    if (!name.empty() && name != ".." && base::path_text(name).ends_with(".app")) {
      return base::path_text(at);
    }
    if (!at.has_relative_path() || at.parent_path() == at) return std::nullopt;
  }
}

}  // namespace vantrel::commands
