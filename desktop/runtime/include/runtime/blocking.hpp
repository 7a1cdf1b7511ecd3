#pragma once
// Runs a blocking function on the blocking pool and resumes the awaiting task
// on its own executor with the result (or the exception the function threw).
// The task's executor is never held while the function runs, so a strand or
// worker thread stays free for the task's other operations.

#include "runtime/runtime.hpp"

#include <asio/async_result.hpp>
#include <asio/dispatch.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/post.hpp>
#include <asio/use_awaitable.hpp>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace runtime {
namespace detail {

template <class Signature, class Work>
auto start_on_blocking_pool(Work work) {
  return asio::async_initiate<const asio::use_awaitable_t<>, Signature>(
      [](auto handler, Work task) {
        auto home = asio::make_work_guard(asio::get_associated_executor(handler));
        asio::post(Runtime::global().blocking_pool().get_executor(),
                   [task = std::move(task), handler = std::move(handler),
                    home = std::move(home)]() mutable {
                     // The function and what it holds are gone before the task resumes.
                     auto outcome = [](Work done) { return done(); }(std::move(task));
                     auto ex = home.get_executor();
                     asio::dispatch(ex, [handler = std::move(handler),
                                         outcome = std::move(outcome)]() mutable {
                       std::apply(std::move(handler), std::move(outcome));
                     });
                   });
      },
      asio::use_awaitable, std::move(work));
}

template <class R>
asio::awaitable<R> value_of(asio::awaitable<std::optional<R>> pending) {
  co_return std::move(*co_await std::move(pending));
}

// Wraps f so that it reports how it ended instead of throwing.
template <class F>
auto reporting(F f) {
  using R = std::invoke_result_t<F&>;
  return [f = std::move(f)]() mutable {
    if constexpr (std::is_void_v<R>) {
      try {
        f();
        return std::make_tuple(std::exception_ptr{});
      } catch (...) {
        return std::make_tuple(std::current_exception());
      }
    } else {
      try {
        return std::make_tuple(std::exception_ptr{}, std::optional<R>(f()));
      } catch (...) {
        return std::make_tuple(std::current_exception(), std::optional<R>());
      }
    }
  };
}

}  // namespace detail

// A plain function rather than a coroutine: the function object is moved
// straight into the blocking pool's job and never lives in a coroutine frame.
template <class F>
auto on_blocking_pool(F f) -> asio::awaitable<std::invoke_result_t<F&>> {
  using R = std::invoke_result_t<F&>;
  if constexpr (std::is_void_v<R>) {
    return detail::start_on_blocking_pool<void(std::exception_ptr)>(
        detail::reporting(std::move(f)));
  } else {
    return detail::value_of<R>(
        detail::start_on_blocking_pool<void(std::exception_ptr, std::optional<R>)>(
            detail::reporting(std::move(f))));
  }
}

}  // namespace runtime
