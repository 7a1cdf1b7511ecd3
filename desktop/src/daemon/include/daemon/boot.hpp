#pragma once
// Starts the installed daemon through its launcher, in the background, with
// its output appended to the boot log. Returns at once, reports nothing: the
// callers learn the outcome from later probes.

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::daemon {

void boot_daemon();
void boot_daemon_from(const std::filesystem::path& home);

// The shell line that runs the launcher; both arguments are already one
// shell word each (shell_single_quote).
std::string boot_command(std::string_view launcher_word, std::string_view boot_log_word);

}  // namespace vantrel::daemon
