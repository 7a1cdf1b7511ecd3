#include "app_control_commands.hpp"

#include "commands/arguments.hpp"

#include <core/app_state.hpp>
#include <core/main_window.hpp>
#include <runtime/child_process.hpp>

#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace vantrel::commands {

Answer open_url(const webshell::InvokeCall& call) {
  auto url = read_text_arg(args_of(call), "url");
  if (!url.ok()) return base::Fail{url.error()};
  // `open` would read such a value as one of its options.
  if (url.value().starts_with("-"))
    return base::Fail{"open: refusing a value that begins with \"-\""};
  runtime::Command open{"open", {"open", url.value()}, std::nullopt, std::nullopt};
  if (std::error_code ec = runtime::spawn_detached(open))
    return base::Fail{"open: " + ec.message()};
  return succeed(nlohmann::json(nullptr));
}

Answer set_pending_count(const webshell::InvokeCall& call) {
  if (!call.app) throw std::logic_error("managed state missing");
  auto& state = call.app->state_of<AppState>();
  auto count = read_u32_arg(args_of(call), "count");
  if (!count.ok()) return base::Fail{count.error()};
  std::lock_guard lock(state.mutex);
  state.pending_count = count.value();
  return succeed(nlohmann::json(nullptr));
}

void quit_app(webshell::AppHandle* app) {
  // The window and the exit request are best effort; the process ends with
  // status 0 whatever they do.
  try {
    if (app != nullptr) {
      if (auto window = main_window(*app)) window->hide();
      app->request_exit(0);
    }
  } catch (...) {
  }
  // At once and without running static destructors, which worker threads
  // and the event loop may still be using.
  std::_Exit(0);
}

}  // namespace vantrel::commands
