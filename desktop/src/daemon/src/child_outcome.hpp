#pragma once
// A child run to its end as a task, its failure to start named by the step.

#include "daemon/command_runners.hpp"

#include <string_view>

namespace vantrel::daemon {

// A failure to start the child is "{failure_prefix}{reason}".
asio::awaitable<RunOutcome> run_to_end(rt::Command command, std::string failure_prefix);

}  // namespace vantrel::daemon
