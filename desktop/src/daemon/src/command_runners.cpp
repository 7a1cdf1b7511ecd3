#include "daemon/command_runners.hpp"

#include "base/quoting.hpp"
#include "child_outcome.hpp"
#include "daemon/macos_tools.hpp"

namespace vantrel::daemon {

std::string join_command_lines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const auto& line : lines) {
    if (!joined.empty()) joined += " && ";
    joined += line;
  }
  return joined;
}

std::string admin_applescript(std::string_view shell_text) {
  return "do shell script \"" + base::applescript_escape(shell_text) +
         "\" with administrator privileges";
}

// The runners' users are the launch-job commands, hence the step's name.
asio::awaitable<RunOutcome> run_shell_commands(std::vector<std::string> lines) {
  return run_to_end({"sh", {"sh", "-c", join_command_lines(lines)}, std::nullopt, std::nullopt},
                    "spawn launchctl: ");
}

asio::awaitable<RunOutcome> run_osascript(std::string source) {
  return run_to_end(osascript_command(std::move(source)), "spawn osascript: ");
}

asio::awaitable<RunOutcome> run_admin_commands(std::vector<std::string> lines) {
  return run_osascript(admin_applescript(join_command_lines(lines)));
}

}  // namespace vantrel::daemon
