#include "daemon/launch_job.hpp"

#include "base/unicode_space.hpp"
#include "base/utf8.hpp"
#include "child_outcome.hpp"
#include "daemon/installation.hpp"
#include "daemon/launch_job_lines.hpp"
#include "lines.hpp"

namespace vantrel::daemon {
namespace {

// The user's own agent needs no password; the system daemon does.
asio::awaitable<RunOutcome> run_in_domain(std::vector<std::string> (*lines_for)(bool)) {
  const bool user_domain = launch_agent_installed();
  if (user_domain) return run_shell_commands(lines_for(true));
  return run_admin_commands(lines_for(false));
}

// The job's line starts with its label in quotation marks.
bool starts_with_quoted_label(std::string_view line) {
  return line.size() >= AUTOSTART_MIN_LINE && line.front() == '"' &&
         line.substr(1).starts_with(LAUNCH_JOB_LABEL) && line[AUTOSTART_MIN_LINE - 1] == '"';
}

// launchctl writes a disabled job's state as "=> true" up to macOS 12 and as
// "=> disabled" since macOS 13 (where an enabled one reads "=> enabled").
bool names_disabled_state(std::string_view after_label) {
  return after_label.find("=> true") != std::string_view::npos ||
         after_label.find("=> disabled") != std::string_view::npos;
}

}  // namespace

asio::awaitable<RunOutcome> enable_autostart() {
  return run_in_domain(enable_lines);
}

asio::awaitable<RunOutcome> unload_launch_agent() {
  return run_in_domain(unload_lines);
}

asio::awaitable<RunOutcome> disable_autostart() {
  return unload_launch_agent();
}

bool lists_job_disabled(std::string_view print_disabled_output) {
  const std::string text = base::decode_utf8_lossy(print_disabled_output);
  for (auto line : split_lines(text)) {
    line = base::trim_unicode_space(line);
    if (starts_with_quoted_label(line) && names_disabled_state(line.substr(AUTOSTART_MIN_LINE))) {
      return true;
    }
  }
  return false;
}

// Asked as the user in both domains: reading the disabled list needs no rights.
asio::awaitable<base::Outcome<bool>> autostart_enabled() {
  runtime::Command query{"sh", {"sh", "-c", print_disabled_line(launch_agent_installed())}, {}, {}};
  auto run = co_await run_to_end(std::move(query), "launchctl print-disabled: ");
  if (!run.ok()) co_return base::Fail{run.error()};
  co_return !lists_job_disabled(run.value().stdout_text);
}

}  // namespace vantrel::daemon
