#pragma once
// A child run to its end as a task, with the application's standard input;
// its failure to start, to be read or to be awaited named by the step.

#include "daemon/command_runners.hpp"

#include <string_view>

namespace vantrel::daemon {

// Such a failure is "{failure_prefix}{reason}".
asio::awaitable<RunOutcome> run_to_end(runtime::Command command, std::string failure_prefix);

}  // namespace vantrel::daemon
