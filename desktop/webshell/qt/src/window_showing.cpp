#include "window_showing.hpp"

#include <QWidget>

namespace webshell {

bool in_sight(const QWidget& window) {
  return window.isVisible() && !window.isMinimized();
}

void bring_into_sight(QWidget& window) {
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
}

}  // namespace webshell
