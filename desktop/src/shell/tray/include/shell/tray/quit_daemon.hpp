#pragma once
#include "webshell/app_handle.hpp"

#include <asio/awaitable.hpp>

#include <chrono>
#include <memory>

namespace vantrel::shell {

// Time the daemon gets to wind down before its launch job is unloaded.
inline constexpr std::chrono::milliseconds QUIT_DAEMON_PAUSE{750};

// Asks the daemon to quit, waits QUIT_DAEMON_PAUSE, unloads the launch job
// and asks the application to exit with 0. Every step runs whatever the one
// before it answered: quitting must end the application even with no daemon.
asio::awaitable<void> quit_daemon_task(std::shared_ptr<webshell::AppHandle> app);

}  // namespace vantrel::shell
