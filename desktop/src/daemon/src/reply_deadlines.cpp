#include "reply_deadlines.hpp"

#include <asio/post.hpp>

#include <vector>

namespace vantrel::daemon {

asio::execution_context::id ReplyDeadlines::id;

ReplyDeadlines::ReplyDeadlines(asio::execution_context& context) : service(context) {}

ReplyDeadlines& ReplyDeadlines::of(const asio::any_io_executor& ex) {
  auto& deadlines = asio::use_service<ReplyDeadlines>(asio::query(ex, asio::execution::context));
  deadlines.start(ex);
  return deadlines;
}

void ReplyDeadlines::start(const asio::any_io_executor& ex) {
  std::lock_guard lock(mutex_);
  if (timer_) return;
  strand_.emplace(asio::make_strand(ex));
  timer_.emplace(*strand_);
}

std::uint64_t ReplyDeadlines::watch(Clock::time_point at, const asio::any_io_executor& ex,
                                    std::function<void()> expire) {
  std::lock_guard lock(mutex_);
  const std::uint64_t watched = ++last_id_;
  watched_.emplace(watched, Watched{at, ex, std::move(expire)});
  if (!armed_for_ || at < *armed_for_) {
    armed_for_ = at;
    asio::post(*strand_, [this] { rearm(); });
  }
  return watched;
}

void ReplyDeadlines::forget(std::uint64_t watched) {
  std::lock_guard lock(mutex_);
  watched_.erase(watched);
}

// Sets the timer for the earliest deadline now watched. With none, a wait
// already set is left to run out and find nothing.
void ReplyDeadlines::rearm() {
  std::optional<Clock::time_point> earliest;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [watched, w] : watched_) {
      if (!earliest || w.at < *earliest) earliest = w.at;
    }
    armed_for_ = earliest;
  }
  if (!earliest) return;
  timer_->expires_at(*earliest);
  timer_->async_wait([this](std::error_code ec) {
    if (!ec) expire_due();  // a wait replaced by a nearer one is cancelled
  });
}

void ReplyDeadlines::expire_due() {
  std::vector<Watched> due;
  {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    for (auto it = watched_.begin(); it != watched_.end();) {
      if (it->second.at > now) {
        ++it;
        continue;
      }
      due.push_back(std::move(it->second));
      it = watched_.erase(it);
    }
  }
  for (auto& w : due) asio::post(w.ex, std::move(w.expire));
  rearm();
}

// The timer goes now, while the service that runs it still exists: services
// are destroyed in the reverse order of their creation, and the timer's may
// have come after this one.
void ReplyDeadlines::shutdown() {
  std::lock_guard lock(mutex_);
  watched_.clear();
  armed_for_.reset();
  timer_.reset();
  strand_.reset();
}

}  // namespace vantrel::daemon
