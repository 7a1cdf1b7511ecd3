#include "commands_shell_open.hpp"

#include "qt_app.hpp"

#include <QDesktopServices>
#include <QUrl>

#include <regex>

namespace webshell {

// Only addresses for a browser, mail or phone handler; never a program or a file.
bool openable_address(const std::string& path) {
  static const std::regex allowed(R"(^(mailto:|tel:|https?://)\w)");
  return std::regex_search(path, allowed);
}

void add_shell_open_command(ShellCommandTable& table) {
  table["shell:open"] = [](QtApp& app, InvokeCall& call) {
    std::string path = text_argument(call, "path");
    if (!app.context().plugins.value("/shell/open"_json_pointer, false) ||
        !openable_address(path)) {
      call.responder.reject("shell:open: not allowed to open " + path);
      return;
    }
    if (!QDesktopServices::openUrl(QUrl(QString::fromStdString(path)))) {
      call.responder.reject("shell:open: no handler for " + path);
      return;
    }
    call.responder.resolve(nullptr);
  };
}

}  // namespace webshell
