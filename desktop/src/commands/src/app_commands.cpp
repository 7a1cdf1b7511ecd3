#include "commands/app_commands.hpp"

#include "app_control_commands.hpp"
#include "command_task.hpp"
#include "status_commands.hpp"
#include "task_commands.hpp"

#include <algorithm>
#include <type_traits>

namespace vantrel::commands {
namespace {

using webshell::InvokeCall;

// Bodies without parameters neither read arguments nor need the application.
template <auto Body, class... Call>
decltype(auto) run_body(Call&&... call) {
  if constexpr (std::is_invocable_v<decltype(Body)>) {
    return Body();
  } else {
    return Body(std::forward<Call>(call)...);
  }
}

template <auto Body>
void answer_in_place(InvokeCall&& call) {
  Answer answer = base::Fail{""};
  try {
    answer = run_body<Body>(call);
  } catch (...) {
    answer = base::Fail{internal_error_text(std::current_exception())};
  }
  send_answer(call.responder, std::move(answer));
}

// A body that takes the call gets all of it; one without parameters only
// the responder, and the rest of the call is released when dispatch returns.
template <auto Body>
void start_task(InvokeCall&& call) {
  webshell::Responder responder = call.responder;
  try {
    start_command_task(responder, run_body<Body>(std::move(call)));
  } catch (...) {
    responder.reject(internal_error_text(std::current_exception()));
  }
}

template <auto Body>
constexpr AppCommand in_place(std::string_view name) {
  return {name, CommandKind::in_place, &answer_in_place<Body>};
}

template <auto Body>
constexpr AppCommand as_task(std::string_view name) {
  return {name, CommandKind::task, &start_task<Body>};
}

Answer quit(InvokeCall& call) {
  quit_app(call.app.get());
}

constexpr AppCommand APP_COMMANDS[] = {
    in_place<app_bundle_path>("app_bundle_path"),
    as_task<autostart_enabled_task>("autostart_enabled"),
    in_place<boot_url>("boot_url"),
    in_place<daemon_status>("daemon_status"),
    as_task<disable_autostart_task>("disable_autostart"),
    as_task<enable_autostart_task>("enable_autostart"),
    as_task<inject_into_local_task>("inject_into_local"),
    in_place<is_installed_check>("is_installed_check"),
    as_task<local_activity_task>("local_activity"),
    in_place<open_url>("open_url"),
    in_place<quit>("quit_app"),
    in_place<read_connect_info_check>("read_connect_info"),
    as_task<refresh_connect_url_task>("refresh_connect_url"),
    as_task<run_remote_script_task>("run_remote_script"),
    as_task<run_remote_script_admin_task>("run_remote_script_admin"),
    in_place<set_pending_count>("set_pending_count"),
    as_task<show_notification_task>("show_notification"),
    in_place<uninstall_needs_admin_check>("uninstall_needs_admin"),
};

}  // namespace

std::span<const AppCommand> app_commands() {
  return APP_COMMANDS;
}

// Eighteen rows, and a comparison looks at the lengths before the bytes: a
// scan is all the lookup needs.
const AppCommand* find_app_command(std::string_view name) {
  const auto* found = std::ranges::find(APP_COMMANDS, name, &AppCommand::name);
  return found == std::end(APP_COMMANDS) ? nullptr : found;
}

}  // namespace vantrel::commands
