#include "activation_reopen.hpp"

#include <QCoreApplication>
#include <QEvent>

namespace webshell {

ActivationReopen::ActivationReopen(std::function<void()> on_reopen, QObject* parent)
    : QObject(parent), on_reopen_(std::move(on_reopen)) {
#ifdef Q_OS_MACOS
  QCoreApplication::instance()->installEventFilter(this);
#endif
}

bool ActivationReopen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationActivate) {
    on_reopen_();
  }
  return false;
}

}  // namespace webshell
