#pragma once
// What the status-bar icon's menu items and icon events do. Both handlers run
// on the main thread and return at once: window requests are queued, the
// inspector is not waited for and quitting runs as its own task.

#include "webshell/app_handle.hpp"
#include "webshell/tray.hpp"

#include <string_view>

namespace vantrel::shell {

// Acts on the clicked item's id; an id outside the menu does nothing.
void on_tray_menu_event(webshell::AppHandle& app, std::string_view item_id);

// A double click brings the window back; a single click opens the menu on its
// own, so it and the pointer events are ignored.
void on_tray_icon_event(webshell::AppHandle& app, webshell::TrayEvent event);

}  // namespace vantrel::shell
