// The menu items that reach outside the application: the inspector handed to
// osascript, and quitting the daemon with the application.

#include "runtime/child_process.hpp"
#include "shell/tray/inspector.hpp"
#include "shell/tray/tray_handlers.hpp"
#include "test_support/daemon_home.hpp"
#include "test_support/fake_app.hpp"
#include "test_support/test_main_thread.hpp"
#include "test_support/waiting.hpp"

#include "test_support/case_name.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <regex>

namespace vantrel::shell {
namespace {

using vantrel::testing::PrintTo;

using namespace std::chrono_literals;
using testing::eventually;
using testing::FakeApp;

// The shell text inside `do script "…"`, with the AppleScript escaping undone
// as Terminal would receive it.
std::string terminal_script(const std::string& applescript) {
  const std::string head = "tell application \"Terminal\" to do script \"";
  const std::string tail = "\"\ntell application \"Terminal\" to activate";
  if (applescript.rfind(head, 0) != 0 || applescript.size() < head.size() + tail.size() ||
      applescript.compare(applescript.size() - tail.size(), tail.size(), tail) != 0) {
    return {};
  }
  const std::string body =
      applescript.substr(head.size(), applescript.size() - head.size() - tail.size());
  std::string text;
  for (std::size_t i = 0; i < body.size(); ++i)
    text += body[i] == '\\' && i + 1 < body.size() ? body[++i] : body[i];
  return text;
}

TEST(TrayInspect, HandsTheInspectorToOsascriptAndItsPathsSurviveTheShell) {
  // Every character here means something to a shell.
  testing::DaemonHome home("it's a $HOME \"quoted\"");
  home.write(".vantrel/daemon.pid", "4242\n");
  auto app = FakeApp::make();

  on_tray_menu_event(*app, "inspect");
  ASSERT_TRUE(eventually([&] { return !home.osascript_sources().empty(); }));
  const std::string applescript = home.osascript_sources().at(0);
  EXPECT_EQ(applescript, inspector_applescript(inspector_script(home.data_dir())));
  EXPECT_EQ(app->log.words().size(), 0u);

  const std::string script = terminal_script(applescript);
  ASSERT_FALSE(script.empty()) << applescript;
  const auto ran =
      runtime::run_blocking({"bash", {"bash", "-c", script}, std::nullopt, std::nullopt});
  ASSERT_EQ(ran.output.exit_code, 0) << ran.output.err;
  const std::string data = home.data_dir().string();
  const std::string sock = home.data_dir().string() + "/control.sock";
  const std::string shown_sock = "'" + std::regex_replace(sock, std::regex("'"), "'\\''") + "'";
  const std::string expected_output =
      "\u2500\u2500 Vantrel daemon inspector \u2500\u2500\n"
      "PID:     4242\n"
      "Log:     " +
      data +
      "/daemon.log\n"
      "Ctrl:    " +
      sock +
      "\n"
      "\n"
      "Send a control command (in another window or after Ctrl+C):\n"
      "  echo '{\"action\":\"status\"}' | nc -U " +
      shown_sock +
      "\n"
      "  echo '{\"action\":\"pause\"}'  | nc -U " +
      shown_sock +
      "\n"
      "  echo '{\"action\":\"resume\"}' | nc -U " +
      shown_sock +
      "\n"
      "\n"
      "Tailing log (Ctrl+C to stop tail; daemon keeps running)...\n";
  EXPECT_EQ(ran.output.out.substr(0, expected_output.size()), expected_output);
  EXPECT_EQ(home.tail_arguments(),
            (std::vector<std::string>{"-n", "100", "-f", data + "/daemon.log"}));
}

TEST(TrayInspect, ShowsUnknownWhenTheDaemonNeverRan) {
  testing::DaemonHome home;
  auto app = FakeApp::make();
  on_tray_menu_event(*app, "inspect");
  ASSERT_TRUE(eventually([&] { return !home.osascript_sources().empty(); }));
  const auto ran =
      runtime::run_blocking({"bash",
                             {"bash", "-c", terminal_script(home.osascript_sources().at(0))},
                             std::nullopt,
                             std::nullopt});
  EXPECT_NE(ran.output.out.find("\nPID:     unknown\n"), std::string::npos) << ran.output.out;
}

struct QuitCase {
  const char* name;
  bool daemon_running;
};

class TrayQuit : public ::testing::TestWithParam<QuitCase> {
 protected:
  void SetUp() override { testing::TestMainThread::install(); }
  testing::DaemonHome home;
};

TEST_P(TrayQuit, AsksTheDaemonToQuitUnloadsTheJobAndExitsWithZero) {
  home.add_launch_agent();
  if (GetParam().daemon_running) home.start_daemon();
  auto app = FakeApp::make();
  const auto clicked = std::chrono::steady_clock::now();

  on_tray_menu_event(*app, "quit_daemon");
  EXPECT_TRUE(app->log.words().empty());  // the handler returns at once; the task does the work
  ASSERT_TRUE(app->log.wait_for([](const auto& words) { return !words.empty(); }));
  const auto exited = std::chrono::steady_clock::now();

  EXPECT_EQ(app->log.words(), (std::vector<std::vector<std::string>>{{"exit", "0"}}));
  EXPECT_GE(exited - clicked, 750ms);
  const std::string uid = std::to_string(::getuid());
  EXPECT_EQ(home.launchctl_calls(),
            (std::vector<std::string>{"bootout\tgui/" + uid + "/com.vantrel.daemon",
                                      "disable\tgui/" + uid + "/com.vantrel.daemon"}));
  if (GetParam().daemon_running) {
    const auto requests = home.daemon_requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["action"], "quit");
    EXPECT_EQ(requests[0]["actor"], "desktop_tray");
    EXPECT_TRUE(std::regex_match(requests[0]["id"].get<std::string>(), std::regex("tray_[0-9]+")));
  }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutDaemon, TrayQuit,
                         ::testing::Values(QuitCase{"daemon_running", true},
                                           QuitCase{"no_daemon_to_reach", false}),
                         testing::CaseName());

}  // namespace
}  // namespace vantrel::shell
