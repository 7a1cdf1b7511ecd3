#pragma once
// The application's asynchronous run time: a pool of worker threads that runs
// coroutine tasks, and a separate blocking pool for file work, so that a slow
// disk never holds up a task that waits on a socket or a timer.

#include <asio/any_io_executor.hpp>
#include <asio/awaitable.hpp>
#include <asio/io_context.hpp>
#include <asio/thread_pool.hpp>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace runtime {

class Runtime {
 public:
  // workers == 0 picks the machine's core count (at least two).
  explicit Runtime(unsigned workers = 0, unsigned blocking_threads = 4);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  asio::any_io_executor executor() { return io_.get_executor(); }
  asio::thread_pool& blocking_pool() { return blocking_; }

  // The process-wide run time, created on first use and never destroyed, so
  // that detached tasks may outlive every other object.
  static Runtime& global();

 private:
  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  asio::thread_pool blocking_;
  std::vector<std::thread> threads_;
};

// The global run time's worker executor.
asio::any_io_executor executor();

using ErrorSink = std::function<void(std::exception_ptr)>;

// Starts a detached task on the worker pool. An exception that escapes the
// task reaches on_error, which is called on a worker thread; with no sink the
// exception is swallowed deliberately (the task's own code answers its caller).
void spawn(asio::awaitable<void> task, ErrorSink on_error = {});
void spawn(asio::any_io_executor ex, asio::awaitable<void> task, ErrorSink on_error = {});

// Suspends the calling task for the given time.
asio::awaitable<void> sleep_for(std::chrono::steady_clock::duration d);

}  // namespace runtime
