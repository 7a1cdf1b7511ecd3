#pragma once
// One running instance per user: a second launch hands over to the first
// (which comes forward) and ends.

#include <QObject>

#include <functional>
#include <string>

class QLocalServer;

namespace webshell {

// Where the running instance listens: the user's runtime folder.
std::string instance_socket_path(const std::string& identifier);

// Before the event loop exists: true when a running instance took the
// hand-over, in which case this process should end.
bool hand_over_to_running_instance(const std::string& socket_path);

class InstanceServer : public QObject {
  Q_OBJECT
 public:
  InstanceServer(const std::string& socket_path, std::function<void()> on_reopen, QObject* parent);

 private:
  QLocalServer* server_;
  std::function<void()> on_reopen_;
};

}  // namespace webshell
