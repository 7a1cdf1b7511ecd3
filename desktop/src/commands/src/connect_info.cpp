#include "commands/connect_info.hpp"

#include <daemon/folders.hpp>
#include <daemon/text.hpp>
#include <json_text/one_value.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace vantrel::commands {
namespace {

std::string read_failure(const std::string& reason) {
  return "read connect_info: " + reason;
}

// The whole file, or the system's reason it could not be read.
Outcome<std::string> read_whole_file(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail{std::strerror(errno)};
  std::string bytes;
  char chunk[8192];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0) {
      bytes.append(chunk, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      int error = errno;
      ::close(fd);
      return Fail{std::strerror(error)};
    }
  }
  ::close(fd);
  return succeed(std::move(bytes));
}

}  // namespace

Answer read_connect_info(const std::optional<std::filesystem::path>& config_dir) {
  if (!config_dir) return Fail{"no home dir"};
  auto text = read_whole_file(*config_dir / daemon::CONNECT_INFO_FILE);
  if (!text.ok()) return Fail{read_failure(text.error())};
  if (auto bad = daemon::utf8_error(text.value())) return Fail{read_failure(*bad)};
  auto parsed = json_text::parse_one_value(text.value());
  if (!parsed.value) return Fail{"parse connect_info: " + parsed.error};
  return succeed(std::move(*parsed.value));
}

Answer read_connect_info() {
  return read_connect_info(daemon::config_dir());
}

}  // namespace vantrel::commands
