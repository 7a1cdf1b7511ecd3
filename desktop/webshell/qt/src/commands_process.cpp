#include "commands_process.hpp"

#include "qt_app.hpp"

#include "runtime/child_process.hpp"

#include <QCoreApplication>

namespace webshell {

void add_process_commands(ShellCommandTable& table) {
  table["process:exit"] = [](QtApp& app, InvokeCall& call) {
    int code = 0;
    const auto* args = std::get_if<nlohmann::json>(&call.payload);
    if (args && args->is_object() && args->contains("code") &&
        (*args)["code"].is_number_integer()) {
      code = (*args)["code"].get<int>();
    }
    app.request_exit(code);
  };
  table["process:restart"] = [](QtApp& app, InvokeCall& call) {
    // The new process must not find this one still holding the instance socket.
    app.release_single_instance();
    std::string self = QCoreApplication::applicationFilePath().toStdString();
    if (auto ec = runtime::spawn_detached({self, {self}, std::nullopt, std::nullopt})) {
      call.responder.reject("restart: " + ec.message());
      return;
    }
    app.request_exit(0);
  };
}

}  // namespace webshell
