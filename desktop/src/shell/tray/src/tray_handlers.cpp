#include "shell/tray/tray_handlers.hpp"

#include "core/base_url.hpp"
#include "runtime/runtime.hpp"
#include "shell/tray/inspector.hpp"
#include "shell/tray/quit_daemon.hpp"
#include "shell/tray/tray_menu.hpp"
#include "shell/window/emit_nav.hpp"
#include "shell/window/page_scripts.hpp"
#include "shell/window/show_main_window.hpp"

#include <string>

namespace vantrel::shell {
namespace {

// The event moves a local page; the script moves a page of the service,
// where the event may have no listener.
void send_to_service_page(webshell::AppHandle& app, std::string_view route, std::string_view path) {
  emit_nav(app, route);
  auto window = show_main_window(app);
  if (!window) return;
  window->eval(service_origin_redirect_script(base_url() + std::string(path)));
}

}  // namespace

void on_tray_menu_event(webshell::AppHandle& app, std::string_view item_id) {
  if (item_id == tray_item::SWITCH) {
    send_to_service_page(app, "setup?mode=switch", "/setup?mode=switch");
  } else if (item_id == tray_item::UNINSTALL) {
    send_to_service_page(app, "uninstall", "/uninstall");
  } else if (item_id == tray_item::DASHBOARD) {
    show_main_window(app);
    emit_nav(app, "dashboard");
  } else if (item_id == tray_item::INSPECT) {
    open_inspector();
  } else if (item_id == tray_item::QUIT_DAEMON) {
    runtime::spawn(quit_daemon_task(app.shared_from_this()));
  }
}

void on_tray_icon_event(webshell::AppHandle& app, webshell::TrayEvent event) {
  if (event == webshell::TrayEvent::DoubleClick) show_main_window(app);
}

}  // namespace vantrel::shell
