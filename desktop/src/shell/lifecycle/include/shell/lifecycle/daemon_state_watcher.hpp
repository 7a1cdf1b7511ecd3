#pragma once
// Keeps the status-bar icon and the pages in step with the daemon, and brings
// a daemon back once after it is seen to stop.

#include "webshell/app_handle.hpp"

#include <asio/awaitable.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace vantrel::shell {

inline constexpr std::chrono::seconds DAEMON_WATCH_PERIOD{5};
inline constexpr std::string_view DAEMON_STATE_EVENT = "vantrel://daemon_state";

// The endless task the setup hook starts: one cycle every DAEMON_WATCH_PERIOD,
// the first one a full period after the start.
asio::awaitable<void> daemon_state_watcher(std::shared_ptr<webshell::AppHandle> app);

// The same loop with its period given, ending once stop is requested.
asio::awaitable<void> watch_daemon_state(std::shared_ptr<webshell::AppHandle> app,
                                         std::chrono::steady_clock::duration period,
                                         std::stop_token stop = {});

// The watcher's memory and one cycle of it: probe, then show and announce a
// changed state, then react to a running daemon that has stopped.
class DaemonStateWatch {
 public:
  explicit DaemonStateWatch(std::shared_ptr<webshell::AppHandle> app);
  void cycle();

 private:
  void show_state(bool alive, std::string_view state);
  void recover_from_stop();

  std::shared_ptr<webshell::AppHandle> app_;
  std::string base_url_;  // read once: the setup page's origin
  std::optional<bool> prev_alive_;
  std::optional<std::string> last_state_;
};

}  // namespace vantrel::shell
