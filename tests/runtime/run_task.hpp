#pragma once
// Runs one coroutine on the global run time and waits for its value.

#include "runtime/runtime.hpp"

#include <asio/co_spawn.hpp>
#include <asio/use_future.hpp>

template <class T>
T run_task(asio::awaitable<T> task) {
  return asio::co_spawn(rt::executor(), std::move(task), asio::use_future).get();
}
