// The watcher's cycles against the stand-in daemon: what the icon, the
// pages and the daemon see when it runs, stops, comes back or is removed.

#include "shell/lifecycle/daemon_state_watcher.hpp"
#include "shell/lifecycle/setup_hook.hpp"
#include "shell/tray/tray_images.hpp"
#include "shell/window/page_scripts.hpp"
#include "test_support/case_name.hpp"
#include "test_support/daemon_home.hpp"
#include "test_support/fake_app.hpp"
#include "test_support/test_main_thread.hpp"
#include "test_support/waiting.hpp"

#include <gtest/gtest.h>

#include "runtime/runtime.hpp"

namespace vantrel::shell {
namespace {

using vantrel::testing::PrintTo;

using namespace std::chrono_literals;
using testing::FakeApp;
using Words = std::vector<std::vector<std::string>>;

const std::string kRunning = R"({"alive":true,"state":"running"})";
const std::string kStopped = R"({"alive":false,"state":"stopped"})";

Words look(const char* tooltip, const char* event_payload) {
  return {{"tooltip", tooltip},
          {"title", "<none>"},
          {"image", "64x64"},
          {"template", "false"},
          {"emit", "vantrel://daemon_state", event_payload}};
}
const Words kRunningLook = look("Vantrel \u2014 Running", kRunning.c_str());
const Words kStoppedLook = look("Vantrel \u2014 Stopped", kStopped.c_str());

class DaemonStateWatcher : public ::testing::Test {
 protected:
  void SetUp() override {
    main_thread = &testing::TestMainThread::install();
    base_url.emplace("VANTREL_BASE_URL", "http://127.0.0.1:8123");
  }

  // The app with its icon in place, as the setup hook leaves it.
  std::shared_ptr<FakeApp> app_with_icon(bool has_window = true) {
    auto app = FakeApp::make(has_window);
    webshell::TrayConfig config;
    config.id = "vantrel-tray";
    app->create_tray(std::move(config));
    app->log.clear();
    return app;
  }
  // One cycle, then what it did once the handed-over work has run.
  Words cycle(DaemonStateWatch& watch, FakeApp& app) {
    app.log.clear();
    watch.cycle();
    main_thread->drain();
    return app.log.words();
  }

  testing::TestMainThread* main_thread = nullptr;
  testing::DaemonHome home;
  std::optional<testing::ScopedEnv> base_url;
};

TEST_F(DaemonStateWatcher, ShowsARunningDaemonOnceThenStaysQuiet) {
  home.start_daemon();
  auto app = app_with_icon();
  DaemonStateWatch watch(app);
  EXPECT_EQ(cycle(watch, *app), kRunningLook);
  EXPECT_EQ(app->tray()->image().rgba, TRAY_ICON_RUNNING.rgba);
  EXPECT_EQ(cycle(watch, *app), Words{});
}

TEST_F(DaemonStateWatcher, TouchesTheIconOnTheMainThreadBeforeTheEvent) {
  auto app = app_with_icon();
  DaemonStateWatch watch(app);
  app->log.clear();
  watch.cycle();
  main_thread->drain();
  const auto calls = app->log.calls();
  ASSERT_EQ(calls.size(), 5u);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(calls[i].thread, main_thread->id()) << calls[i].words.at(0);
  EXPECT_EQ(calls.back().words.at(0), "emit");
}

TEST_F(DaemonStateWatcher, ShowsTheDaemonRunningAgainAfterTheRestart) {
  home.add_launcher(/*restarts_daemon=*/true);
  home.start_daemon();
  auto app = app_with_icon();
  DaemonStateWatch watch(app);
  ASSERT_EQ(cycle(watch, *app), kRunningLook);
  home.kill_daemon();
  ASSERT_EQ(cycle(watch, *app).size(), kStoppedLook.size() + 1);
  ASSERT_TRUE(home.wait_for_restarted_daemon());
  EXPECT_EQ(cycle(watch, *app), kRunningLook);
}

struct StopCase {
  const char* name;
  bool still_installed;
  bool has_window;
  std::vector<std::string> page_call;  // what the window's page is told, if anything
};

class RunningDaemonStops : public DaemonStateWatcher,
                           public ::testing::WithParamInterface<StopCase> {};

TEST_P(RunningDaemonStops, ShowsItStoppedAndRestartsItOnce) {
  const auto& c = GetParam();
  home.add_launcher();
  home.start_daemon();
  auto app = app_with_icon(c.has_window);
  DaemonStateWatch watch(app);  // reads the base URL now, once
  testing::ScopedEnv later_base_url("VANTREL_BASE_URL", "http://elsewhere.invalid");
  ASSERT_EQ(cycle(watch, *app), kRunningLook);

  if (!c.still_installed) home.uninstall();
  home.kill_daemon();
  Words expected = kStoppedLook;
  if (!c.page_call.empty()) expected.push_back(c.page_call);
  EXPECT_EQ(cycle(watch, *app), expected);
  EXPECT_EQ(app->tray()->image().rgba, TRAY_ICON_STOPPED.rgba);

  // Still down: no further restart until it has been seen running again.
  EXPECT_EQ(cycle(watch, *app), Words{});
  const std::size_t boots = c.still_installed ? 1 : 0;
  EXPECT_TRUE(testing::eventually([&] { return home.launcher_calls().size() == boots; }));
  std::this_thread::sleep_for(200ms);  // a second boot would have reached the launcher by now
  EXPECT_EQ(home.launcher_calls().size(), boots);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunningDaemonStops,
    ::testing::Values(StopCase{"installed_back_to_start_page",
                               true,
                               true,
                               {"eval", replace_location_script("app://localhost/")}},
                      StopCase{"removed_to_setup_page",
                               false,
                               true,
                               {"eval", setup_redirect_script("http://127.0.0.1:8123/setup")}},
                      StopCase{"installed_without_window", true, false, {}},
                      StopCase{"removed_without_window", false, false, {}}),
    testing::CaseName());

TEST_F(DaemonStateWatcher, NeverBootsADaemonThatWasDownFromTheStart) {
  home.install();
  home.add_launcher();
  auto app = app_with_icon();
  DaemonStateWatch watch(app);
  EXPECT_EQ(cycle(watch, *app), kStoppedLook);
  EXPECT_EQ(cycle(watch, *app), Words{});
  std::this_thread::sleep_for(200ms);
  EXPECT_TRUE(home.launcher_calls().empty());
}

TEST_F(DaemonStateWatcher, AnnouncesTheStateEvenWithoutAnIcon) {
  auto app = FakeApp::make();
  DaemonStateWatch watch(app);
  EXPECT_EQ(cycle(watch, *app), (Words{{"emit", "vantrel://daemon_state", kStopped}}));
  EXPECT_EQ(cycle(watch, *app), Words{});
}

TEST_F(DaemonStateWatcher, LoopsAtItsPeriodUntilStopped) {
  auto app = app_with_icon();
  std::stop_source stop;
  runtime::spawn(watch_daemon_state(app, 20ms, stop.get_token()));
  ASSERT_TRUE(
      app->log.wait_for([](const Words& words) { return words.size() == kStoppedLook.size(); }));
  ASSERT_TRUE(testing::eventually([&] { return home.probe_tool_calls().size() >= 6; }));
  stop.request_stop();
  std::this_thread::sleep_for(300ms);
  const auto probes = home.probe_tool_calls().size();
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(home.probe_tool_calls().size(), probes);
  EXPECT_EQ(app->log.words(), kStoppedLook);
}

}  // namespace
}  // namespace vantrel::shell
