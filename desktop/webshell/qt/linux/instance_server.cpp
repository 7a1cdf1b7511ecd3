#include "instance_server.hpp"

#include <QLocalServer>
#include <QLocalSocket>

namespace webshell {
namespace {

constexpr char kDone[] = "ok\n";

}  // namespace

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
