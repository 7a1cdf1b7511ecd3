#include "child_outcome.hpp"

#include "daemon/script_run_output.hpp"

namespace vantrel::daemon {

asio::awaitable<RunOutcome> run_to_end(runtime::Command command, std::string failure_prefix) {
  // The child reads our own standard input: there is nothing to write.
  co_return to_run_outcome(co_await runtime::run(std::move(command)),
                           {failure_prefix, failure_prefix, failure_prefix});
}

}  // namespace vantrel::daemon
