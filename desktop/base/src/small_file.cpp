#include "daemon/small_file.hpp"

#include "daemon/text.hpp"
#include "runtime/unique_fd.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace vantrel::daemon {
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
  using Read = Outcome<std::string>;
  // O_NONBLOCK keeps the open itself from waiting for a FIFO's writer.
  rt::UniqueFd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) return Read::failure(std::strerror(errno));
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return Read::failure(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return Read::failure(std::strerror(EISDIR));
  if (!S_ISREG(st.st_mode)) return Read::failure("not a regular file");
  try {
    std::string content;
    if (!read_to_end(file.fd, content)) return Read::failure(std::strerror(errno));
    return Read::success(std::move(content));
  } catch (const std::bad_alloc&) {
    return Read::failure(std::strerror(ENOMEM));
  }
}

std::optional<std::string> read_utf8_file(const std::filesystem::path& path) {
  auto content = read_small_file(path);
  if (!content.ok() || utf8_error(content.value())) return std::nullopt;
  return std::move(content).value();
}

}  // namespace vantrel::daemon
