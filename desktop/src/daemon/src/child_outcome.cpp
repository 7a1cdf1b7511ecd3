#include "child_outcome.hpp"

#include "daemon/script_run_output.hpp"

namespace vantrel::daemon {

asio::awaitable<RunOutcome> run_to_end(runtime::Command command, std::string failure_prefix) {
  auto run = co_await runtime::run(std::move(command));
  if (run.spawn_error) co_return base::Fail{failure_prefix + run.spawn_error.message()};
  if (run.wait_error) co_return base::Fail{failure_prefix + run.wait_error.message()};
  co_return to_script_run_output(std::move(run.output));
}

}  // namespace vantrel::daemon
