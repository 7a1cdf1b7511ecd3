#include "commands_notification.hpp"

#include "qt_app.hpp"

namespace webshell {
namespace {

// The desktop grants notifications by running its notification service;
// there is nothing to ask the user.
std::string permission_state(const QtApp& app) {
  return app.notifications_available() ? "granted" : "denied";
}

}  // namespace

void add_notification_commands(ShellCommandTable& table) {
  table["notification:is_permission_granted"] = [](QtApp& app, InvokeCall& call) {
    call.responder.resolve(app.notifications_available());
  };
  table["notification:permission_state"] = [](QtApp& app, InvokeCall& call) {
    call.responder.resolve(permission_state(app));
  };
  table["notification:request_permission"] = [](QtApp& app, InvokeCall& call) {
    call.responder.resolve(permission_state(app));
  };
  table["notification:notify"] = [](QtApp& app, InvokeCall& call) {
    std::string title = text_argument(call, "title");
    std::string body = optional_text_argument(call, "body").value_or("");
    app.notify(std::move(title), std::move(body));
    call.responder.resolve(nullptr);
  };
}

}  // namespace webshell
