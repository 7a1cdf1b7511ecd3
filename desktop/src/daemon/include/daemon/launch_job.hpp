#pragma once
// The daemon's launchd job "com.vantrel.daemon": autostart on, off, and its
// state. The user's launch agent when its property list is in place
// (launch_agent_installed, asked at each call), else the system launch daemon
// through the administrator prompt.

#include "base/outcome.hpp"
#include "daemon/command_runners.hpp"

#include <asio/awaitable.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::daemon {

inline constexpr std::string_view LAUNCH_JOB_LABEL = "com.vantrel.daemon";
// The label in quotation marks, as the query lists the job; a shorter query
// line cannot name it.
inline constexpr std::size_t AUTOSTART_MIN_LINE = LAUNCH_JOB_LABEL.size() + 2;

// The bodies of the commands enable_autostart and disable_autostart; the
// dispatcher answers ok() with serialize_script_run_output(value()).
asio::awaitable<RunOutcome> enable_autostart();
asio::awaitable<RunOutcome> disable_autostart();
// Bootout, then disable; used by disable_autostart and the quit task.
asio::awaitable<RunOutcome> unload_launch_agent();
// The body of the command autostart_enabled: false when print-disabled lists
// the job as disabled. Error text: "launchctl print-disabled: {reason}".
asio::awaitable<base::Outcome<bool>> autostart_enabled();

// Whether `launchctl print-disabled` output lists the job as disabled.
bool lists_job_disabled(std::string_view print_disabled_output);

}  // namespace vantrel::daemon
