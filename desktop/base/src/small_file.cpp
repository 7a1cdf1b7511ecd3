#include "base/small_file.hpp"

#include "base/unique_fd.hpp"
#include "base/utf8.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace base {
namespace {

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

Outcome<std::string> read_small_file(const std::filesystem::path& path) {
  // O_NONBLOCK keeps the open itself from waiting for a FIFO's writer.
  UniqueFd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) return Fail{std::strerror(errno)};
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return Fail{std::strerror(errno)};
  if (S_ISDIR(st.st_mode)) return Fail{std::strerror(EISDIR)};
  if (!S_ISREG(st.st_mode)) return Fail{"not a regular file"};
  try {
    std::string content;
    if (!read_to_end(file.fd, content)) return Fail{std::strerror(errno)};
    return content;
  } catch (const std::bad_alloc&) {
    return Fail{std::strerror(ENOMEM)};
  }
}

std::optional<std::string> read_utf8_file(const std::filesystem::path& path) {
  auto content = read_small_file(path);
  if (!content.ok() || utf8_error(content.value())) return std::nullopt;
  return std::move(content).value();
}

}  // namespace base
