#include "runtime/runtime.hpp"

#include <asio/co_spawn.hpp>
#include <asio/steady_timer.hpp>
#include <asio/use_awaitable.hpp>

#include <algorithm>

namespace runtime {

Runtime::Runtime(unsigned workers, unsigned blocking_threads)
    : work_(asio::make_work_guard(io_)), blocking_(blocking_threads) {
  if (workers == 0) workers = std::max(2u, std::thread::hardware_concurrency());
  threads_.reserve(workers);
  for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { io_.run(); });
}

Runtime::~Runtime() {
  work_.reset();
  io_.stop();
  for (auto& t : threads_) t.join();
  blocking_.join();
}

Runtime& Runtime::global() {
  // Leaked on purpose: detached tasks may still run while the process exits.
  static Runtime* instance = new Runtime();
  return *instance;
}

asio::any_io_executor executor() {
  return Runtime::global().executor();
}

void spawn(asio::any_io_executor ex, asio::awaitable<void> task, ErrorSink on_error) {
  asio::co_spawn(ex, std::move(task), [sink = std::move(on_error)](std::exception_ptr e) {
    if (e && sink) sink(e);
  });
}

void spawn(asio::awaitable<void> task, ErrorSink on_error) {
  spawn(executor(), std::move(task), std::move(on_error));
}

asio::awaitable<void> sleep_for(std::chrono::steady_clock::duration d) {
  asio::steady_timer timer(co_await asio::this_coro::executor, d);
  co_await timer.async_wait(asio::use_awaitable);
}

}  // namespace runtime
