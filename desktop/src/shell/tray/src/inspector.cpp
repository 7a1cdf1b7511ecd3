#include "shell/tray/inspector.hpp"

#include "base/quoting.hpp"
#include "daemon/folders.hpp"
#include "daemon/macos_tools.hpp"
#include "runtime/child_process.hpp"

#include <array>

namespace vantrel::shell {
namespace {

std::string join(const std::array<std::string, 14>& commands) {
  std::string line;
  for (const auto& command : commands) {
    if (!line.empty()) line += "; ";
    line += command;
  }
  return line;
}

std::string repeat(std::string_view piece, int times) {
  std::string out;
  while (times-- > 0) out += piece;
  return out;
}

}  // namespace

std::string inspector_script(const std::filesystem::path& data_dir) {
  using base::shell_single_quote;
  const std::string pid = shell_single_quote((data_dir / "daemon.pid").string());
  const std::string log = shell_single_quote((data_dir / "daemon.log").string());
  const std::string sock = shell_single_quote((data_dir / "control.sock").string());
  // Printed in its quoted form, so the hints can be pasted as they are.
  const std::string sock_shown = shell_single_quote(sock);
  return join({
      "clear",
      "echo '\u2500\u2500 Vantrel daemon inspector \u2500\u2500'",
      "echo 'PID:     '$(cat " + pid + " 2>/dev/null || echo unknown)",
      "echo 'Log:     '" + log,
      "echo 'Ctrl:    '" + sock,
      "echo ''",
      "echo 'Send a control command (in another window or after Ctrl+C):'",
      R"(echo "  echo '{\"action\":\"status\"}' | nc -U ")" + sock_shown,
      R"(echo "  echo '{\"action\":\"pause\"}'  | nc -U ")" + sock_shown,
      R"(echo "  echo '{\"action\":\"resume\"}' | nc -U ")" + sock_shown,
      "echo ''",
      "echo 'Tailing log (Ctrl+C to stop tail; daemon keeps running)...'",
      "echo '" + repeat("\u2500", 58) + "'",
      "tail -n 100 -f " + log,
  });
}

std::string inspector_applescript(std::string_view script) {
  return "tell application \"Terminal\" to do script \"" + base::applescript_escape(script) +
         "\"\ntell application \"Terminal\" to activate";
}

void open_inspector() {
  auto data_dir = daemon::data_dir();
  if (!data_dir) return;
  std::string applescript = inspector_applescript(inspector_script(*data_dir));
  // Terminal takes it from here; how osascript ends is of no interest.
  (void)runtime::spawn_detached(daemon::osascript_command(std::move(applescript)));
}

}  // namespace vantrel::shell
