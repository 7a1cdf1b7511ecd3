#include "qt_main_thread.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace webshell {

void QtMainThread::post(std::function<void()> fn) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

void QtMainThread::run_and_wait(std::function<void()> fn) {
  auto* app = QCoreApplication::instance();
  if (!app) return;  // the application has ended: nothing runs on its thread any more
  if (QThread::currentThread() == app->thread()) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(app, std::move(fn), Qt::BlockingQueuedConnection);
}

}  // namespace webshell
