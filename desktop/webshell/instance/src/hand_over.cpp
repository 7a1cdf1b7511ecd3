#include "webshell/instance/hand_over.hpp"

#include "base/unique_fd.hpp"
#include "peer_credentials.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace webshell::instance {
namespace {

constexpr char kReopen[] = "reopen\n";
constexpr int kHandOverTimeoutMs = 3000;

bool connect_to(int fd, const std::string& socket_path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (socket_path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, socket_path.c_str(), socket_path.size() + 1);
  return ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

// Another account's socket would otherwise end every launch of ours before
// its window appears.
bool same_user(int fd) {
  const auto uid = peer_uid(fd);
  return uid && *uid == ::geteuid();
}

bool ask_to_reopen(int fd) {
  if (::write(fd, kReopen, sizeof kReopen - 1) != static_cast<ssize_t>(sizeof kReopen - 1)) {
    return false;
  }
  pollfd p{fd, POLLIN, 0};
  char reply[8] = {};
  return ::poll(&p, 1, kHandOverTimeoutMs) == 1 && ::read(fd, reply, sizeof reply) > 0;
}

}  // namespace

bool hand_over_to_running_instance(const std::string& socket_path) {
  const base::UniqueFd connection{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  if (connection.fd < 0) return false;
  return connect_to(connection.fd, socket_path) && same_user(connection.fd) &&
         ask_to_reopen(connection.fd);
}

}  // namespace webshell::instance
