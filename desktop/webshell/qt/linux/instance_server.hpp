#pragma once
// The running instance's side of the single-instance hand-over: it listens on
// the user's socket and comes forward when a second launch asks it to.

#include <QObject>

#include <functional>
#include <string>

class QLocalServer;

namespace webshell {

class InstanceServer : public QObject {
  Q_OBJECT
 public:
  InstanceServer(const std::string& socket_path, std::function<void()> on_reopen, QObject* parent);

 private:
  QLocalServer* server_;
  std::function<void()> on_reopen_;
};

}  // namespace webshell
