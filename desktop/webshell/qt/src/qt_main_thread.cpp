#include "qt_main_thread.hpp"

#include "app_gate.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <future>
#include <memory>

namespace webshell {

void QtMainThread::post(std::function<void()> fn) {
  app_gate::queue_on_app(std::move(fn));
}

void QtMainThread::run_and_wait(std::function<void()> fn) {
  auto* app = QCoreApplication::instance();
  if (app && QThread::currentThread() == app->thread()) {
    fn();
    return;
  }
  // The wait is outside the gate, so closing it never waits for a caller that
  // waits for the loop. A call the loop no longer runs is deleted with the
  // application; that drops the promise and ends the wait.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  bool queued = false;
  app_gate::while_open([&] {
    queued = QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [fn = std::move(fn), done = std::move(done)] {
          fn();
          done->set_value();
        },
        Qt::QueuedConnection);
  });
  if (queued) finished.wait();
}

}  // namespace webshell
