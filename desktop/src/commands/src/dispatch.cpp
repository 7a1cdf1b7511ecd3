#include "commands/dispatch.hpp"

#include "commands/command_task.hpp"
#include "commands/inplace_commands.hpp"
#include "commands/task_commands.hpp"

#include <string_view>
#include <unordered_map>

namespace vantrel::commands {
namespace {

using webshell::InvokeCall;

using InPlace = Answer (*)(InvokeCall& call);
using Detached = asio::awaitable<Answer> (*)();            // takes only the responder
using WithCall = asio::awaitable<Answer> (*)(InvokeCall);  // takes the whole call

struct Entry {
  InPlace in_place = nullptr;
  Detached detached = nullptr;
  WithCall with_call = nullptr;
};

template <Answer (*F)()>
Answer without_args(InvokeCall&) {
  return F();
}

Answer quit(InvokeCall& call) {
  quit_app(call.app.get());
}

const std::unordered_map<std::string_view, Entry>& command_table() {
  static const std::unordered_map<std::string_view, Entry> table{
      {"app_bundle_path", {without_args<app_bundle_path>}},
      {"boot_url", {without_args<boot_url>}},
      {"daemon_status", {without_args<daemon_status>}},
      {"is_installed_check", {without_args<is_installed_check>}},
      {"read_connect_info", {without_args<read_connect_info_check>}},
      {"uninstall_needs_admin", {without_args<uninstall_needs_admin_check>}},
      {"open_url", {[](InvokeCall& call) { return open_url(call); }}},
      {"set_pending_count", {[](InvokeCall& call) { return set_pending_count(call); }}},
      {"quit_app", {quit}},
      {"autostart_enabled", {nullptr, autostart_enabled_task}},
      {"enable_autostart", {nullptr, enable_autostart_task}},
      {"disable_autostart", {nullptr, disable_autostart_task}},
      {"refresh_connect_url", {nullptr, refresh_connect_url_task}},
      {"local_activity", {nullptr, nullptr, local_activity_task}},
      {"inject_into_local", {nullptr, nullptr, inject_into_local_task}},
      {"run_remote_script", {nullptr, nullptr, run_remote_script_task}},
      {"run_remote_script_admin", {nullptr, nullptr, run_remote_script_admin_task}},
      {"show_notification", {nullptr, nullptr, show_notification_task}},
  };
  return table;
}

void run_in_place(const Entry& entry, InvokeCall& call) {
  Answer answer = Fail{""};
  try {
    answer = entry.in_place(call);
  } catch (...) {
    answer = Fail{failure_text(std::current_exception())};
  }
  send_answer(call.responder, std::move(answer));
}

void start_task(const Entry& entry, InvokeCall&& call) {
  webshell::Responder responder = call.responder;
  try {
    if (entry.detached) {
      start_command_task(responder, entry.detached());
    } else {
      start_command_task(responder, entry.with_call(std::move(call)));
    }
  } catch (...) {
    responder.reject(failure_text(std::current_exception()));
  }
}

}  // namespace

bool dispatch_command(InvokeCall&& call) {
  const auto& table = command_table();
  auto found = table.find(call.command);
  if (found == table.end()) return false;
  if (found->second.in_place) {
    run_in_place(found->second, call);
  } else {
    start_task(found->second, std::move(call));
  }
  return true;
}

}  // namespace vantrel::commands
