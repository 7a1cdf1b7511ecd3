#include "qt_app.hpp"
#include "shell_commands.hpp"

namespace webshell {

void add_notification_commands(ShellCommandTable& table) {
  table["notification:is_permission_granted"] = [](QtApp& app, InvokeCall& call) {
    call.responder.resolve(app.notifications_available());
  };
  table["notification:request_permission"] = [](QtApp& app, InvokeCall& call) {
    call.responder.resolve(app.notifications_available() ? "granted" : "denied");
  };
  table["notification:notify"] = [](QtApp& app, InvokeCall& call) {
    const auto* args = std::get_if<nlohmann::json>(&call.payload);
    std::string title = text_argument(call, "title");
    std::string body;
    if (args && args->is_object() && args->contains("body") && (*args)["body"].is_string()) {
      body = (*args)["body"].get<std::string>();
    }
    app.notify(std::move(title), std::move(body));
    call.responder.resolve(nullptr);
  };
}

}  // namespace webshell
