#include "shell_commands.hpp"

#include "command_coverage.hpp"
#include "commands_app.hpp"
#include "commands_dialog.hpp"
#include "commands_event.hpp"
#include "commands_file_dialog.hpp"
#include "commands_notification.hpp"
#include "commands_path.hpp"
#include "commands_process.hpp"
#include "commands_shell_open.hpp"
#include "commands_webview.hpp"
#include "commands_window.hpp"
#include "commands_window_monitors.hpp"
#include "commands_window_state.hpp"
#include "qt_app.hpp"

#include "webshell/acl/builtin_commands.hpp"

#include <stdexcept>

namespace webshell {
namespace {

// webshell's core modules always, its plugins when the application registered them.
std::vector<std::string> active_manifests(const QtApp& app) {
  std::vector<std::string> keys;
  for (const auto& module : acl::builtin_modules()) {
    if (module.manifest_key.starts_with("core:") || app.has_plugin(module.manifest_key)) {
      keys.emplace_back(module.manifest_key);
    }
  }
  return keys;
}

std::string joined(const std::vector<std::string>& texts) {
  std::string text;
  for (const auto& item : texts) text.append(text.empty() ? "" : "; ").append(item);
  return text;
}

}  // namespace

ShellCommands::ShellCommands(QtApp& app) : app_(app) {
  add_event_commands(table_);
  add_app_commands(table_);
  add_window_commands(table_);
  add_window_state_commands(table_);
  add_monitor_commands(table_);
  add_webview_commands(table_);
  add_path_commands(table_);
  if (app.has_plugin("dialog")) {
    add_dialog_commands(table_);
    add_file_dialog_commands(table_);
  }
  if (app.has_plugin("process")) add_process_commands(table_);
  if (app.has_plugin("shell")) add_shell_open_command(table_);
  if (app.has_plugin("notification")) add_notification_commands(table_);
  const auto manifests = active_manifests(app);
  add_unsupported_commands(table_, manifests);
  if (auto faults = coverage_faults(table_, manifests); !faults.empty()) {
    throw std::logic_error("webshell commands: " + joined(faults));
  }
}

bool ShellCommands::run(InvokeCall& call) {
  auto it = table_.find(call.command);
  if (it == table_.end()) return false;
  try {
    it->second(app_, call);
  } catch (const std::exception& e) {
    call.responder.reject(std::string(e.what()));
  }
  return true;
}

}  // namespace webshell
