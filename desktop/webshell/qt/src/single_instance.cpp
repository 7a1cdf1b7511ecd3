#include "single_instance.hpp"

#include <QLocalServer>
#include <QLocalSocket>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace webshell {
namespace {

constexpr char kReopen[] = "reopen\n";
constexpr char kDone[] = "ok\n";
constexpr int kHandOverTimeoutMs = 3000;

}  // namespace

std::string instance_socket_path(const std::string& identifier) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return std::string(runtime) + "/" + identifier + ".instance";
  return "/tmp/" + identifier + "-" + std::to_string(::getuid()) + ".instance";
}

bool hand_over_to_running_instance(const std::string& socket_path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (socket_path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, socket_path.c_str(), socket_path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool handed_over = false;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::write(fd, kReopen, sizeof kReopen - 1) == static_cast<ssize_t>(sizeof kReopen - 1)) {
    pollfd p{fd, POLLIN, 0};
    char reply[8] = {};
    handed_over = ::poll(&p, 1, kHandOverTimeoutMs) == 1 && ::read(fd, reply, sizeof reply) > 0;
  }
  ::close(fd);
  return handed_over;
}

InstanceServer::InstanceServer(const std::string& socket_path, std::function<void()> on_reopen,
                               QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), on_reopen_(std::move(on_reopen)) {
  const QString path = QString::fromStdString(socket_path);
  QLocalServer::removeServer(path);  // a socket left by an instance that crashed
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->listen(path);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
      connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
        if (!peer->readAll().startsWith("reopen")) return;
        peer->write(kDone);
        peer->flush();
        peer->disconnectFromServer();
        on_reopen_();
      });
    }
  });
}

}  // namespace webshell
