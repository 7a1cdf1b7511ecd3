#pragma once
// The one-line trace the setup hook leaves at each start, for people working
// out why a start went as it did. Nothing in the application reads it.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::shell {

struct SetupTraceFacts {
  std::timespec started{};
  std::string home;                // HOME as read; empty when unset
  std::optional<std::string> cwd;  // none when the working folder cannot be read
  bool alive_pre = false;
  bool installed = false;
};

// "setup() fired at …  HOME=…  cwd=…  alive_pre=…  is_installed=…" and a line feed.
std::string setup_trace_line(const SetupTraceFacts& facts);

// HOME as text: empty when unset or not valid UTF-8.
std::string home_text();

// Gathers the facts (the clock, the working folder, a probe, the installation
// test) and overwrites HOME/.vantrel/.setup-trace.log with the line. The
// folder is never created; any failure is ignored.
void write_setup_trace(std::string_view home);

}  // namespace vantrel::shell
