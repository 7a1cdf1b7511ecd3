// The setup hook against a recording application, in a temporary HOME with
// the stand-in daemon and a stand-in launcher.

#include "shell/lifecycle/setup_hook.hpp"
#include "shell/lifecycle/run_event.hpp"
#include "shell/tray/tray_images.hpp"
#include "shell/tray/tray_menu.hpp"
#include "test_support/daemon_home.hpp"
#include "test_support/fake_app.hpp"
#include "test_support/test_main_thread.hpp"
#include "test_support/waiting.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <regex>
#include <stop_token>

namespace vantrel::shell {
namespace {

using namespace std::chrono_literals;
using testing::eventually;
using testing::FakeApp;

class SetupHook : public ::testing::Test {
 protected:
  void SetUp() override { testing::TestMainThread::install(); }
  void TearDown() override { stop_watch.request_stop(); }

  // The watcher's first cycle comes long after each test has looked.
  std::string run_hook(FakeApp& app) {
    return setup_hook_with_period(app, 1h, stop_watch.get_token());
  }
  std::string trace() const { return testing::read_file(home.data_dir() / ".setup-trace.log"); }

  testing::DaemonHome home;
  std::stop_source stop_watch;
};

TEST_F(SetupHook, WritesTheOneTraceLine) {
  home.write(".vantrel/.setup-trace.log", "an older start\nand another line\n");
  ASSERT_EQ(::chdir("/"), 0);
  const std::time_t before = std::time(nullptr);
  auto app = FakeApp::make();
  ASSERT_EQ(run_hook(*app), "");

  const std::regex form(R"(setup\(\) fired at \{ tv_sec: (\d+), tv_nsec: (\d+) \}  HOME=([^ ]+)  )"
                        R"(cwd=Some\("/"\)  alive_pre=false  is_installed=false\n)");
  std::smatch m;
  const std::string line = trace();
  ASSERT_TRUE(std::regex_match(line, m, form)) << line;
  EXPECT_GE(std::stoll(m[1]), before);
  EXPECT_LE(std::stoll(m[1]), std::time(nullptr));
  EXPECT_LT(std::stoll(m[2]), 1'000'000'000);
  EXPECT_EQ(m[3], home.home().string());
}

TEST_F(SetupHook, TraceTellsARunningDaemon) {
  home.start_daemon();
  auto app = FakeApp::make();
  ASSERT_EQ(run_hook(*app), "");
  EXPECT_NE(trace().find("  alive_pre=true  is_installed=true\n"), std::string::npos) << trace();
}

TEST_F(SetupHook, CreatesNeitherTraceNorFolderWithoutTheDataFolder) {
  std::filesystem::remove_all(home.data_dir());
  auto app = FakeApp::make();
  ASSERT_EQ(run_hook(*app), "");
  EXPECT_FALSE(std::filesystem::exists(home.data_dir()));
}

TEST_F(SetupHook, RemovesThePauseMarker) {
  home.write(".vantrel/paused.flag", "");
  auto app = FakeApp::make();
  ASSERT_EQ(run_hook(*app), "");
  EXPECT_FALSE(std::filesystem::exists(home.data_dir() / "paused.flag"));
}

// With HOME empty the trace path and the marker would sit at the root of the
// file system: nothing is created there and start-up goes on.
TEST_F(SetupHook, GoesOnWithAnEmptyHome) {
  testing::ScopedEnv empty_home("HOME", "");
  auto app = FakeApp::make();
  ASSERT_EQ(run_hook(*app), "");
  EXPECT_FALSE(std::filesystem::exists("/.vantrel"));
  EXPECT_NE(app->tray(), nullptr);
}

TEST_F(SetupHook, BootsAnInstalledDaemonThatDoesNotRunOnce) {
  home.install();
  home.add_launcher();
  auto app = FakeApp::make();
  ASSERT_EQ(run_hook(*app), "");
  ASSERT_TRUE(eventually([&] { return !home.launcher_calls().empty(); }));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(home.launcher_calls(),
            std::vector<std::string>{"--background skip_self_update=1 noninteractive=1"});
}

TEST_F(SetupHook, LeavesARunningDaemonAlone) {
  home.start_daemon();
  home.add_launcher();
  auto app = FakeApp::make();
  ASSERT_EQ(run_hook(*app), "");
  ASSERT_TRUE(eventually([&] { return !home.daemon_requests().empty(); }));
  std::this_thread::sleep_for(200ms);  // a boot would have reached the launcher by now
  EXPECT_TRUE(home.launcher_calls().empty());
}

TEST_F(SetupHook, AsksTheDaemonToResume) {
  home.start_daemon();
  auto app = FakeApp::make();
  ASSERT_EQ(run_hook(*app), "");
  ASSERT_TRUE(eventually([&] { return !home.daemon_requests().empty(); }));
  const auto request = home.daemon_requests().at(0);
  EXPECT_EQ(request.size(), 3u) << request;
  EXPECT_EQ(request["action"], "resume");
  EXPECT_EQ(request["actor"], "desktop_open");
  EXPECT_TRUE(std::regex_match(request["id"].get<std::string>(), std::regex("tray_[1-9][0-9]*")))
      << request;
  const auto raw = testing::read_file(home.home() / "daemon.requests");
  EXPECT_TRUE(std::regex_match(
      raw, std::regex(R"(\{"action":"resume","actor":"desktop_open","id":"tray_\d+"\}\n)")))
      << raw;
}

TEST_F(SetupHook, PutsTheIconWithItsMenuInTheStatusBar) {
  auto app = FakeApp::make();
  ASSERT_EQ(run_hook(*app), "");
  auto tray = app->tray();
  ASSERT_NE(tray, nullptr);
  const auto& config = tray->config();
  EXPECT_EQ(config.id, "vantrel-tray");
  EXPECT_EQ(config.menu.size(), 8u);
  for (std::size_t i = 0; i < config.menu.size(); ++i) {
    EXPECT_EQ(config.menu[i].id, TrayMenu()[i].id);
    EXPECT_EQ(config.menu[i].title, TrayMenu()[i].title);
  }
  EXPECT_TRUE(config.menu_on_left_click);
  EXPECT_EQ(config.image.rgba, TRAY_ICON_RUNNING.rgba);
  EXPECT_FALSE(config.is_template);
  EXPECT_EQ(config.tooltip, "Vantrel");
  EXPECT_FALSE(config.title.has_value());
  EXPECT_EQ(app->tray_by_id("vantrel-tray"), tray);
}

TEST_F(SetupHook, IconHandlersReachTheMenuActions) {
  auto app = FakeApp::make();
  ASSERT_EQ(run_hook(*app), "");
  const auto& config = app->tray()->config();
  app->log.clear();
  config.on_icon_event(webshell::TrayEvent::DoubleClick);
  config.on_menu_item("dashboard");
  const std::vector<std::vector<std::string>> expected = {
      {"show"}, {"focus"}, {"show"}, {"focus"}, {"emit", "vantrel://nav", R"("dashboard")"}};
  EXPECT_EQ(app->log.words(), expected);
}

TEST_F(SetupHook, FailsWithTheTrayErrorAndStartsNoWatcher) {
  auto app = FakeApp::make();
  app->tray_error = "no status bar";
  EXPECT_EQ(setup_hook_with_period(*app, 20ms, stop_watch.get_token()), "no status bar");
  // What came before the icon stays done.
  EXPECT_FALSE(trace().empty());
  std::this_thread::sleep_for(300ms);
  for (const auto& words : app->log.words()) EXPECT_NE(words.at(0), "emit") << words.at(1);
}

TEST_F(SetupHook, StartsTheWatcherOnceTheIconExists) {
  auto app = FakeApp::make();
  ASSERT_EQ(setup_hook_with_period(*app, 20ms, stop_watch.get_token()), "");
  EXPECT_TRUE(app->log.wait_for([](const auto& words) {
    return !words.empty() &&
           words.back() == std::vector<std::string>{"emit", "vantrel://daemon_state",
                                                    R"({"alive":false,"state":"stopped"})"};
  }));
  EXPECT_TRUE(app->log.wait_for([](const auto& words) {
    return std::find(words.begin(), words.end(),
                     std::vector<std::string>{"tooltip", "Vantrel \u2014 Stopped"}) != words.end();
  }));
}

}  // namespace
}  // namespace vantrel::shell
