#include "application_icon.hpp"

#include <QApplication>
#include <QIcon>

namespace webshell::platform {

// Every window, and the task bar with it, shows the configuration's icon.
void set_application_icon(const QIcon& window_icon) {
  QApplication::setWindowIcon(window_icon);
}

}  // namespace webshell::platform
