#pragma once
// Queues work for a Qt object on its thread, skipping it when the object is
// gone by then; requests from other threads never wait.

#include "app_gate.hpp"

#include <QMetaObject>
#include <QPointer>

namespace webshell {

template <class T, class F>
void queue_on(const QPointer<T>& target, F f) {
  app_gate::while_open([&] {
    if (!target) return;
    QMetaObject::invokeMethod(
        target.data(),
        [target, f = std::move(f)]() mutable {
          if (target) f(*target);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace webshell
