#pragma once
// Runs a blocking function on the blocking pool and resumes the awaiting task
// on its own executor with the result (or the exception the function threw).

#include "runtime/runtime.hpp"

#include <asio/post.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/this_coro.hpp>

#include <optional>
#include <type_traits>
#include <utility>

namespace rt {

template <class F>
auto on_blocking_pool(F f) -> asio::awaitable<std::invoke_result_t<F&>> {
  using R = std::invoke_result_t<F&>;
  auto home = co_await asio::this_coro::executor;
  co_await asio::post(Runtime::global().blocking_pool(), asio::use_awaitable);
  std::exception_ptr failure;
  if constexpr (std::is_void_v<R>) {
    try {
      f();
    } catch (...) {
      failure = std::current_exception();
    }
    co_await asio::post(home, asio::use_awaitable);
    if (failure) std::rethrow_exception(failure);
  } else {
    std::optional<R> value;
    try {
      value.emplace(f());
    } catch (...) {
      failure = std::current_exception();
    }
    co_await asio::post(home, asio::use_awaitable);
    if (failure) std::rethrow_exception(failure);
    co_return std::move(*value);
  }
}

}  // namespace rt
