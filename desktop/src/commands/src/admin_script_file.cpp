#include "admin_script_file.hpp"

#include "commands/admin_script.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vantrel::commands {
namespace {

constexpr int kNameAttempts = 5;

std::string write_failure(int error) {
  return std::string("write script: ") + std::strerror(error);
}

// 0 on success, else the errno of the failed write or close.
int write_all_and_close(int fd, std::string_view contents) {
  int error = 0;
  while (!contents.empty() && error == 0) {
    ssize_t n = ::write(fd, contents.data(), contents.size());
    if (n > 0) {
      contents.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno != EINTR) {
      error = errno;
    } else if (n == 0) {
      error = EIO;
    }
  }
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  return error;
}

// A new file or -1 with errno; the mode is set on the descriptor itself, so
// the process's umask cannot change it.
int create_new_file(const std::filesystem::path& path) {
  int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, ADMIN_SCRIPT_MODE);
  // A failure is ignored: the mode asked for at creation already left out
  // everyone else.
  if (fd >= 0) (void)::fchmod(fd, ADMIN_SCRIPT_MODE);
  return fd;
}

}  // namespace

std::filesystem::path admin_temp_folder() {
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir != nullptr && tmpdir[0] != '\0') return tmpdir;
#ifdef __APPLE__
  char buffer[PATH_MAX];
  std::size_t size = ::confstr(_CS_DARWIN_USER_TEMP_DIR, buffer, sizeof buffer);
  if (size > 0 && size <= sizeof buffer) return buffer;
#endif
  return "/tmp";
}

base::Outcome<std::filesystem::path> create_admin_script_file(
    const std::filesystem::path& folder, std::string_view contents,
    const std::function<std::uint64_t()>& clock) {
  std::uint64_t micros = clock();
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::filesystem::path path = folder / admin_script_name(micros);
    int fd = create_new_file(path);
    if (fd < 0 && errno == EEXIST) {
      micros = std::max(clock(), micros + 1);  // a fresh timestamp, never the one just taken
      continue;
    }
    if (fd < 0) return base::Fail{write_failure(errno)};
    if (int error = write_all_and_close(fd, contents); error != 0) {
      ::unlink(path.c_str());
      return base::Fail{write_failure(error)};
    }
    return path;
  }
  return base::Fail{write_failure(EEXIST)};
}

}  // namespace vantrel::commands
