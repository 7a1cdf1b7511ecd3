#pragma once
// Runs one coroutine on the application's run time and waits for its value.

#include "runtime/runtime.hpp"

#include <future>

namespace vantrel::daemon::testing {

template <class T>
asio::awaitable<void> deliver(asio::awaitable<T> task, std::promise<T>* done) {
  done->set_value(co_await std::move(task));
}

template <class T>
T run_task(asio::awaitable<T> task) {
  std::promise<T> done;
  auto result = done.get_future();
  rt::spawn(deliver(std::move(task), &done),
            [&done](std::exception_ptr e) { done.set_exception(e); });
  return result.get();
}

}  // namespace vantrel::daemon::testing
