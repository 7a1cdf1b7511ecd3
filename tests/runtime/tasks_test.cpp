#include "runtime/blocking.hpp"
#include "test_support/run_task.hpp"

#include <gtest/gtest.h>

#include <asio/detached.hpp>
#include <asio/strand.hpp>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

namespace {

using vantrel::testing::run_task;

TEST(BlockingPool, RunsOffTheWorkerAndHandsBackTheValue) {
  auto task = []() -> asio::awaitable<std::pair<bool, int>> {
    auto worker = std::this_thread::get_id();
    int value = co_await runtime::on_blocking_pool(
        [worker] { return std::this_thread::get_id() == worker ? -1 : 42; });
    co_return std::make_pair(true, value);
  };
  EXPECT_EQ(run_task(task()).second, 42);
}

TEST(BlockingPool, PassesTheFunctionsExceptionToTheTask) {
  auto task = []() -> asio::awaitable<std::string> {
    try {
      co_await runtime::on_blocking_pool([]() -> int { throw std::runtime_error("disk gone"); });
    } catch (const std::exception& e) {
      co_return e.what();
    }
    co_return "no exception";
  };
  EXPECT_EQ(run_task(task()), "disk gone");
}

asio::awaitable<void> wait_on_blocking_pool(std::atomic<bool>* released, std::promise<int>* done) {
  co_await runtime::on_blocking_pool([released] {
    while (!released->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  done->set_value(1);
}

TEST(BlockingPool, LeavesTheTasksStrandFreeWhileTheFunctionBlocks) {
  // The blocking function waits for work that only the same strand can do.
  auto strand = asio::make_strand(runtime::executor());
  static std::atomic<bool> released{false};
  static std::promise<int> done;
  asio::co_spawn(strand, wait_on_blocking_pool(&released, &done), asio::detached);
  asio::post(strand, [] { released.store(true); });
  EXPECT_EQ(done.get_future().get(), 1);
}

TEST(DetachedTasks, NeverLoseAnException) {
  std::promise<std::string> seen;
  runtime::spawn(
      []() -> asio::awaitable<void> {
        co_await runtime::sleep_for(std::chrono::milliseconds(1));
        throw std::runtime_error("lost?");
      }(),
      [&seen](std::exception_ptr e) {
        try {
          std::rethrow_exception(e);
        } catch (const std::exception& ex) {
          seen.set_value(ex.what());
        }
      });
  EXPECT_EQ(seen.get_future().get(), "lost?");
}

}  // namespace
