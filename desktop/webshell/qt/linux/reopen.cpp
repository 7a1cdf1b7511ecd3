// On Linux desktops the user brings the running application forward by
// launching it again: the second launch hands over to the first and ends.

#include "reopen.hpp"

#include "instance_server.hpp"
#include "qt_app.hpp"

#include "webshell/instance/hand_over.hpp"
#include "webshell/instance/instance_socket.hpp"

#include <QCoreApplication>

namespace webshell::platform {

bool hand_over_to_running_instance(const std::string& identifier) {
  const auto socket = instance::instance_socket_path(identifier);
  return socket && instance::hand_over_to_running_instance(*socket);
}

void watch_for_reopen(QtApp& app, const std::string& identifier, std::function<void()> on_reopen) {
  // Without a folder of the user's own the instance runs unannounced: a
  // later launch then starts a window of its own instead of handing over.
  const auto socket = instance::instance_socket_path(identifier);
  if (!socket) return;
  app.set_single_instance(
      new InstanceServer(*socket, std::move(on_reopen), QCoreApplication::instance()));
}

}  // namespace webshell::platform
