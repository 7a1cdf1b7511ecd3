#include "raw_round_trip.hpp"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>

namespace vantrel::daemon::bench {

std::string raw_round_trip(const std::filesystem::path& socket_path, const std::string& request) {
  // Plain POSIX (macOS has no SOCK_CLOEXEC); the run time's children hold
  // only their standard streams, so the socket reaches none of them.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return {};
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_path.c_str());
  std::string received;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
          static_cast<ssize_t>(request.size())) {
    char chunk[4096];
    ssize_t n;
    while (received.find('\n') == std::string::npos && (n = ::read(fd, chunk, sizeof chunk)) > 0) {
      received.append(chunk, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return received;
}

}  // namespace vantrel::daemon::bench
