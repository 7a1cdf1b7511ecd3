#include "shell/lifecycle/daemon_state_watcher.hpp"

#include "core/base_url.hpp"
#include "core/main_window.hpp"
#include "daemon/boot.hpp"
#include "daemon/installation.hpp"
#include "daemon/liveness_probe.hpp"
#include "runtime/main_thread.hpp"
#include "runtime/runtime.hpp"
#include "shell/tray/tray_images.hpp"
#include "shell/tray/tray_menu.hpp"
#include "shell/window/page_scripts.hpp"
#include "webshell/asset_origin.hpp"

#include <functional>

namespace vantrel::shell {
namespace {

void on_main_thread_and_wait(std::function<void()> fn) {
  runtime::main_thread().run_and_wait(std::move(fn));
}

// The icon's four setters, each carried out on the main thread before the
// next one starts; a missing icon is skipped without notice.
void show_on_tray(webshell::AppHandle& app, bool alive) {
  auto tray = app.tray_by_id(TRAY_ID);
  if (!tray) return;
  const char* tooltip = alive ? "Vantrel \u2014 Running" : "Vantrel \u2014 Stopped";
  on_main_thread_and_wait([&] { tray->set_tooltip(tooltip); });
  on_main_thread_and_wait([&] { tray->set_title(std::nullopt); });
  on_main_thread_and_wait([&] { tray->set_image(alive ? TRAY_ICON_RUNNING : TRAY_ICON_STOPPED); });
  on_main_thread_and_wait([&] { tray->set_template(false); });
}

}  // namespace

DaemonStateWatch::DaemonStateWatch(std::shared_ptr<webshell::AppHandle> app)
    : app_(std::move(app)), base_url_(base_url()) {}

void DaemonStateWatch::cycle() {
  const bool alive = daemon::probe_daemon().alive;
  const std::string state = alive ? "running" : "stopped";
  if (last_state_ != state) show_state(alive, state);
  if (prev_alive_ == true && !alive) recover_from_stop();
  prev_alive_ = alive;
}

void DaemonStateWatch::show_state(bool alive, std::string_view state) {
  show_on_tray(*app_, alive);
  app_->emit(DAEMON_STATE_EVENT, {{"alive", alive}, {"state", state}});
  last_state_ = std::string(state);
}

// One restart per stop seen: a daemon that stays down is left alone until it
// has been seen running again.
void DaemonStateWatch::recover_from_stop() {
  const bool installed = daemon::is_installed();
  if (installed) daemon::boot_daemon();
  auto window = main_window(*app_);
  if (!window) return;
  if (installed) {
    window->eval(replace_location_script(webshell::asset_root_url()));
  } else {
    window->eval(setup_redirect_script(base_url_ + "/setup"));
  }
}

asio::awaitable<void> watch_daemon_state(std::shared_ptr<webshell::AppHandle> app,
                                         std::chrono::steady_clock::duration period,
                                         std::stop_token stop) {
  DaemonStateWatch watch(std::move(app));
  for (;;) {
    co_await runtime::sleep_for(period);
    if (stop.stop_requested()) co_return;
    watch.cycle();
  }
}

asio::awaitable<void> daemon_state_watcher(std::shared_ptr<webshell::AppHandle> app) {
  return watch_daemon_state(std::move(app), DAEMON_WATCH_PERIOD);
}

}  // namespace vantrel::shell
