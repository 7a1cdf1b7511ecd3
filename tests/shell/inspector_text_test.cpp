#include "shell/tray/inspector.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::shell {
namespace {

// The fourteen commands for the data folder "/Users/ann/.vantrel", as Terminal
// receives them.
const std::string kScript =
    "clear; "
    "echo '\u2500\u2500 Vantrel daemon inspector \u2500\u2500'; "
    "echo 'PID:     '$(cat '/Users/ann/.vantrel/daemon.pid' 2>/dev/null || echo unknown); "
    "echo 'Log:     ''/Users/ann/.vantrel/daemon.log'; "
    "echo 'Ctrl:    ''/Users/ann/.vantrel/control.sock'; "
    "echo ''; "
    "echo 'Send a control command (in another window or after Ctrl+C):'; "
    R"(echo "  echo '{\"action\":\"status\"}' | nc -U "''\''/Users/ann/.vantrel/control.sock'\'''; )"
    R"(echo "  echo '{\"action\":\"pause\"}'  | nc -U "''\''/Users/ann/.vantrel/control.sock'\'''; )"
    R"(echo "  echo '{\"action\":\"resume\"}' | nc -U "''\''/Users/ann/.vantrel/control.sock'\'''; )"
    "echo ''; "
    "echo 'Tailing log (Ctrl+C to stop tail; daemon keeps running)...'; "
    "echo '"
    "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
    "\u2500\u2500\u2500\u2500\u2500"
    "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
    "\u2500\u2500\u2500\u2500\u2500"
    "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
    "\u2500\u2500\u2500"
    "'; "
    "tail -n 100 -f '/Users/ann/.vantrel/daemon.log'";

TEST(InspectorText, ScriptIsTheFourteenCommandsJoined) {
  EXPECT_EQ(inspector_script("/Users/ann/.vantrel"), kScript);
}

TEST(InspectorText, AppleScriptEscapesTheScriptForTerminal) {
  const std::string expected = R"(tell application "Terminal" to do script "echo \"a\\b\" 'c'")"
                               "\n"
                               R"(tell application "Terminal" to activate)";
  EXPECT_EQ(inspector_applescript(R"(echo "a\b" 'c')"), expected);
}

}  // namespace
}  // namespace vantrel::shell
