#include "commands_window_monitors.hpp"

#include "qt_app.hpp"
#include "screen_json.hpp"
#include "shell_window.hpp"
#include "window_addressing.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace webshell {
namespace {

// The screen whose area, in physical pixels, holds the point.
const QScreen* screen_at_physical(double x, double y) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    const qreal scale = screen->devicePixelRatio();
    const QRect area = screen->geometry();
    // A screen covers its left and top edges but not its right and bottom ones.
    const double left = area.x() * scale;
    const double top = area.y() * scale;
    if (x >= left && x < left + area.width() * scale && y >= top &&
        y < top + area.height() * scale) {
      return screen;
    }
  }
  return nullptr;
}

double coordinate_argument(const InvokeCall& call, const char* key) {
  const auto& value = argument(call, key);
  if (!value.is_number()) throw_invalid_argument(call, key, "expected a number");
  return value.get<double>();
}

}  // namespace

void add_monitor_commands(ShellCommandTable& table) {
  table["window:current_monitor"] = [](QtApp& app, InvokeCall& call) {
    call.responder.resolve(monitor_json(addressed_widget(app, call).screen()));
  };
  table["window:primary_monitor"] = [](QtApp&, InvokeCall& call) {
    call.responder.resolve(monitor_json(QGuiApplication::primaryScreen()));
  };
  table["window:available_monitors"] = [](QtApp&, InvokeCall& call) {
    auto monitors = Json::array();
    for (const QScreen* screen : QGuiApplication::screens())
      monitors.push_back(monitor_json(screen));
    call.responder.resolve(monitors);
  };
  table["window:monitor_from_point"] = [](QtApp&, InvokeCall& call) {
    double x = coordinate_argument(call, "x");
    double y = coordinate_argument(call, "y");
    call.responder.resolve(monitor_json(screen_at_physical(x, y)));
  };
  table["window:cursor_position"] = [](QtApp&, InvokeCall& call) {
    const QPoint point = QCursor::pos();
    const QScreen* screen = QGuiApplication::screenAt(point);
    call.responder.resolve(position_json(point, screen ? screen->devicePixelRatio() : 1.0));
  };
}

}  // namespace webshell
