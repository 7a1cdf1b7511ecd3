#include "app_gate.hpp"

#include <QCoreApplication>
#include <QMetaObject>

#include <mutex>

namespace webshell::app_gate {

namespace detail {

std::shared_mutex& mutex() {
  static std::shared_mutex gate;
  return gate;
}

bool& closed() {
  static bool flag = false;
  return flag;
}

}  // namespace detail

void queue_on_app(std::function<void()> fn) {
  while_open([&] {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
  });
}

void close() {
  std::unique_lock lock(detail::mutex());
  detail::closed() = true;
}

}  // namespace webshell::app_gate
