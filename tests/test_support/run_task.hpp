#pragma once
// Runs one coroutine on the application's run time and waits for its value
// (or its exception).

#include "runtime/runtime.hpp"

#include <asio/co_spawn.hpp>
#include <asio/use_future.hpp>

namespace vantrel::testing {

template <class T>
T run_task(asio::awaitable<T> task) {
  return asio::co_spawn(runtime::executor(), std::move(task), asio::use_future).get();
}

}  // namespace vantrel::testing
