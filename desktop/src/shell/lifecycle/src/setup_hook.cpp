#include "shell/lifecycle/setup_hook.hpp"

#include "daemon/boot.hpp"
#include "daemon/control_client.hpp"
#include "daemon/folders.hpp"
#include "daemon/installation.hpp"
#include "daemon/liveness_probe.hpp"
#include "runtime/runtime.hpp"
#include "shell/lifecycle/daemon_state_watcher.hpp"
#include "shell/lifecycle/setup_trace.hpp"
#include "shell/tray/tray_handlers.hpp"
#include "shell/tray/tray_images.hpp"
#include "shell/tray/tray_menu.hpp"

#include <unistd.h>

#include <filesystem>

namespace vantrel::shell {
namespace {

void remove_pause_marker(const std::string& home) {
  const auto marker =
      std::filesystem::path(home) / daemon::DATA_DIR_NAME / daemon::PAUSE_MARKER_FILE;
  ::unlink(marker.c_str());
}

void boot_if_installed_and_stopped() {
  if (daemon::probe_daemon().alive) return;
  if (daemon::is_installed()) daemon::boot_daemon();
}

// The handlers hold the application weakly: the icon lives inside it.
webshell::TrayConfig tray_config(webshell::AppHandle& app) {
  std::weak_ptr<webshell::AppHandle> weak = app.weak_from_this();
  webshell::TrayConfig config;
  config.id = std::string(TRAY_ID);
  config.menu = TrayMenu();
  config.menu_on_left_click = true;
  config.image = TRAY_ICON_RUNNING;
  config.is_template = false;
  config.tooltip = std::string(TRAY_FIRST_TOOLTIP);
  config.on_menu_item = [weak](const std::string& item_id) {
    if (auto app_now = weak.lock()) on_tray_menu_event(*app_now, item_id);
  };
  config.on_icon_event = [weak](webshell::TrayEvent event) {
    if (auto app_now = weak.lock()) on_tray_icon_event(*app_now, event);
  };
  return config;
}

}  // namespace

asio::awaitable<void> resume_on_open(daemon::DaemonPlaces places) {
  nlohmann::json params = {{"actor", "desktop_open"}};
  (void)co_await daemon::control_request_in(std::move(places), std::string("resume"),
                                            std::move(params));
}

std::string setup_hook(webshell::AppHandle& app) {
  return setup_hook_with_period(app, DAEMON_WATCH_PERIOD, {});
}

std::string setup_hook_with_period(webshell::AppHandle& app,
                                   std::chrono::steady_clock::duration watch_period,
                                   std::stop_token stop_watch) {
  const std::string home = home_text();
  write_setup_trace(home);
  if (!home.empty()) remove_pause_marker(home);
  boot_if_installed_and_stopped();
  runtime::spawn(resume_on_open(daemon::daemon_places()));
  if (std::string error = app.create_tray(tray_config(app)); !error.empty()) return error;
  runtime::spawn(watch_daemon_state(app.shared_from_this(), watch_period, std::move(stop_watch)));
  return {};
}

}  // namespace vantrel::shell
