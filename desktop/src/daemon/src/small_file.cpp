#include "small_file.hpp"

#include "daemon/text.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace vantrel::daemon {
namespace {

struct OpenFile {
  int fd;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

bool read_to_end(int fd, std::string& into) {
  char chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    into.append(chunk, static_cast<std::size_t>(n));
  }
}

}  // namespace

std::optional<std::string> read_small_file(const std::filesystem::path& path) {
  // O_NONBLOCK keeps the open itself from waiting for a FIFO's writer.
  OpenFile file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  try {
    std::string content;
    if (!read_to_end(file.fd, content)) return std::nullopt;
    return content;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

std::optional<std::string> read_utf8_file(const std::filesystem::path& path) {
  auto content = read_small_file(path);
  if (!content || utf8_error(*content)) return std::nullopt;
  return content;
}

}  // namespace vantrel::daemon
