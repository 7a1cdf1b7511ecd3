#include "shell/lifecycle/run_event.hpp"

#include "daemon/boot.hpp"
#include "daemon/installation.hpp"
#include "daemon/liveness_probe.hpp"
#include "shell/window/page_scripts.hpp"
#include "shell/window/show_main_window.hpp"
#include "webshell/asset_origin.hpp"

namespace vantrel::shell {
namespace {

void reopen_hidden_window(webshell::AppHandle& app) {
  auto window = show_main_window(app);
  if (!window) return;
  if (daemon::probe_daemon().alive || !daemon::is_installed()) return;
  daemon::boot_daemon();
  window->eval(replace_location_script(webshell::asset_root_url()));
}

}  // namespace

void on_run_event(webshell::AppHandle& app, const RunEvent& event) {
  if (event.kind == RunEvent::Kind::Reopen && !event.has_visible_windows) reopen_hidden_window(app);
}

}  // namespace vantrel::shell
