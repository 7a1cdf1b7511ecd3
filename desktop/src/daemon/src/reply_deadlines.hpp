#pragma once
// The deadlines of the control replies being awaited on one execution
// context, all watched by a single timer. A timer of each exchange's own costs
// more than the exchange: arming it rearms the kernel's timer every time, and
// cancelling it once the reply is in wakes another worker thread just to run
// the cancelled wait. Here a request only adds its deadline to a list and
// takes it out again; the timer moves only when the earliest deadline does.

#include <asio/any_io_executor.hpp>
#include <asio/execution_context.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

namespace vantrel::daemon {

class ReplyDeadlines : public asio::execution_context::service {
 public:
  using Clock = std::chrono::steady_clock;
  static asio::execution_context::id id;

  // The one of ex's execution context; its timer runs on a strand of ex.
  static ReplyDeadlines& of(const asio::any_io_executor& ex);

  explicit ReplyDeadlines(asio::execution_context& context);

  // Posts `expire` to `ex` once `at` has passed, unless forget() came first.
  std::uint64_t watch(Clock::time_point at, const asio::any_io_executor& ex,
                      std::function<void()> expire);
  void forget(std::uint64_t watched);

 private:
  struct Watched {
    Clock::time_point at;
    asio::any_io_executor ex;
    std::function<void()> expire;
  };

  void shutdown() override;
  void start(const asio::any_io_executor& ex);
  // Both on the strand.
  void rearm();
  void expire_due();

  std::mutex mutex_;
  std::map<std::uint64_t, Watched> watched_;
  std::uint64_t last_id_ = 0;
  // Where the timer is set, or about to be: no deadline watched is earlier.
  std::optional<Clock::time_point> armed_for_;
  std::optional<asio::strand<asio::any_io_executor>> strand_;
  std::optional<asio::steady_timer> timer_;
};

}  // namespace vantrel::daemon
