#include "commands_path.hpp"

#include "path_forms.hpp"
#include "qt_app.hpp"
#include "standard_folders.hpp"

#include <QDir>

#include <stdexcept>

namespace webshell {
namespace {

std::string resolve_directory(const QtApp& app, const InvokeCall& call) {
  std::string name = text_argument(call, "directory");
  FolderAnswer folder = standard_folder(name, app.context().identifier);
  if (!folder.known) {
    throw_invalid_argument(
        call, "directory",
        "unknown folder `" + name + "`, expected one of " + standard_folder_names());
  }
  if (!folder.path)
    throw std::runtime_error(call.command + ": this system has no " + name + " folder");
  std::optional<std::string> below = optional_text_argument(call, "path");
  return below ? paths::join({*folder.path, *below}) : *folder.path;
}

}  // namespace

void add_path_commands(ShellCommandTable& table) {
  table["path:resolve_directory"] = [](QtApp& app, InvokeCall& call) {
    call.responder.resolve(resolve_directory(app, call));
  };
  table["path:resolve"] = [](QtApp&, InvokeCall& call) {
    call.responder.resolve(
        paths::resolve(text_list_argument(call, "paths"), QDir::currentPath().toStdString()));
  };
  table["path:normalize"] = [](QtApp&, InvokeCall& call) {
    call.responder.resolve(paths::normalize(text_argument(call, "path")));
  };
  table["path:join"] = [](QtApp&, InvokeCall& call) {
    call.responder.resolve(paths::join(text_list_argument(call, "paths")));
  };
  table["path:dirname"] = [](QtApp&, InvokeCall& call) {
    call.responder.resolve(paths::dirname(text_argument(call, "path")));
  };
  table["path:extname"] = [](QtApp&, InvokeCall& call) {
    call.responder.resolve(paths::extname(text_argument(call, "path")));
  };
  table["path:basename"] = [](QtApp&, InvokeCall& call) {
    std::string path = text_argument(call, "path");
    call.responder.resolve(paths::basename(path, optional_text_argument(call, "ext").value_or("")));
  };
  table["path:is_absolute"] = [](QtApp&, InvokeCall& call) {
    call.responder.resolve(paths::is_absolute(text_argument(call, "path")));
  };
}

}  // namespace webshell
