#include "system_quit.hpp"

#include <QCoreApplication>
#include <QEvent>

namespace webshell {

SystemQuit::SystemQuit(std::function<void()> on_quit, QObject* parent)
    : QObject(parent), on_quit_(std::move(on_quit)) {
  QCoreApplication::instance()->installEventFilter(this);
}

// The filter sees the Quit event before the application closes its windows.
bool SystemQuit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) on_quit_();
  return false;
}

bool deliver_system_quit() {
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
  return quit.isAccepted();
}

}  // namespace webshell
