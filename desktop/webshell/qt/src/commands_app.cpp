#include "commands_app.hpp"

#include "commands_event.hpp"
#include "qt_app.hpp"

namespace webshell {

inline constexpr const char* kWebshellVersion = "1.0.0";

void add_app_commands(ShellCommandTable& table) {
  table["app:version"] = [](QtApp& app, InvokeCall& call) {
    call.responder.resolve(app.context().version);
  };
  table["app:name"] = [](QtApp& app, InvokeCall& call) {
    call.responder.resolve(app.context().product_name);
  };
  table["app:identifier"] = [](QtApp& app, InvokeCall& call) {
    call.responder.resolve(app.context().identifier);
  };
  table["app:webshell_version"] = [](QtApp&, InvokeCall& call) {
    call.responder.resolve(kWebshellVersion);
  };
  // The application runs unpackaged from its build or install folder here.
  table["app:bundle_type"] = [](QtApp&, InvokeCall& call) { call.responder.resolve(nullptr); };
  table["app:supports_multiple_windows"] = [](QtApp&, InvokeCall& call) {
    call.responder.resolve(true);
  };
  // The application's events are the same events as the event module's.
  table["app:register_listener"] = &listen_command;
  table["app:remove_listener"] = &unlisten_command;
}

}  // namespace webshell
