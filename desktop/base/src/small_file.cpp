#include "base/small_file.hpp"

#include "base/unique_fd.hpp"
#include "base/utf8.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

namespace base {
namespace {

// Reads at most limit + 1 bytes, so a file that grew after its size was read,
// or one whose size the system does not report, still cannot pass the limit.
int read_within(int fd, std::size_t limit, std::string& into) {
  char chunk[16384];
  for (;;) {
    const std::size_t room = limit + 1 - into.size();
    const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, room));
    if (n == 0) return 0;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    into.append(chunk, static_cast<std::size_t>(n));
    if (into.size() > limit) return EFBIG;
  }
}

}  // namespace

Outcome<std::string> read_small_file(const std::filesystem::path& path, std::size_t limit) {
  // O_NONBLOCK keeps the open itself from waiting for a FIFO's writer.
  UniqueFd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) return Fail{std::strerror(errno)};
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return Fail{std::strerror(errno)};
  if (S_ISDIR(st.st_mode)) return Fail{std::strerror(EISDIR)};
  if (!S_ISREG(st.st_mode)) return Fail{"not a regular file"};
  // A file this large is corrupt, not one the daemon wrote: it is refused
  // before a byte of it is read or held.
  if (static_cast<std::uintmax_t>(st.st_size) > limit) return Fail{std::strerror(EFBIG)};
  try {
    std::string content;
    if (int error = read_within(file.fd, limit, content); error != 0)
      return Fail{std::strerror(error)};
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
