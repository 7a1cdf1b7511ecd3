#pragma once
// Runs a list of shell command lines, joined with " && ", as the user (sh -c)
// or as root after the system's administrator prompt (osascript). A command
// that runs and fails is a result, not an error; the error text is only for a
// child that could not be started, read or awaited. The child reads the
// application's standard input.

#include "daemon/script_run_output.hpp"

#include <asio/awaitable.hpp>

#include <string>
#include <vector>

namespace vantrel::daemon {

// Error text: "spawn launchctl: {reason}".
asio::awaitable<RunOutcome> run_shell_commands(std::vector<std::string> lines);
// Error text: "spawn osascript: {reason}".
asio::awaitable<RunOutcome> run_admin_commands(std::vector<std::string> lines);

// One AppleScript source run to its end; error text as above.
asio::awaitable<RunOutcome> run_osascript(std::string source);

std::string join_command_lines(const std::vector<std::string>& lines);
// do shell script "{escaped}" with administrator privileges
std::string admin_applescript(std::string_view shell_text);

}  // namespace vantrel::daemon
