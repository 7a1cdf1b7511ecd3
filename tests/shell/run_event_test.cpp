// The Dock reopen handler against the stand-in daemon; the probe's tools are
// recorded, so "nothing at all" includes "not even a probe".

#include "shell/lifecycle/run_event.hpp"
#include "shell/window/page_scripts.hpp"
#include "test_support/daemon_home.hpp"
#include "test_support/fake_app.hpp"
#include "test_support/waiting.hpp"

#include "test_support/case_name.hpp"

#include <gtest/gtest.h>

namespace vantrel::shell {
namespace {

using vantrel::testing::PrintTo;

using namespace std::chrono_literals;
using testing::FakeApp;
using Words = std::vector<std::vector<std::string>>;
using Kind = RunEvent::Kind;

enum class Daemon { Running, InstalledStopped, NotInstalled };

struct ReopenCase {
  const char* name;
  RunEvent event;
  bool has_window;
  Daemon daemon;
  Words window_calls;
  bool probes;
  bool boots;
};

class OnRunEvent : public ::testing::TestWithParam<ReopenCase> {
 protected:
  testing::DaemonHome home;
};

TEST_P(OnRunEvent, BringsTheHiddenWindowBackAndTheDaemonWithIt) {
  const auto& c = GetParam();
  home.add_launcher();
  if (c.daemon == Daemon::Running) home.start_daemon();
  if (c.daemon == Daemon::InstalledStopped) home.install();
  auto app = FakeApp::make(c.has_window, /*window_visible=*/c.event.has_visible_windows);

  on_run_event(*app, c.event);

  EXPECT_EQ(app->log.words(), c.window_calls);
  EXPECT_EQ(!home.probe_tool_calls().empty(), c.probes);
  const std::size_t boots = c.boots ? 1 : 0;
  EXPECT_TRUE(testing::eventually([&] { return home.launcher_calls().size() == boots; }));
  std::this_thread::sleep_for(200ms);  // a further boot would have reached the launcher by now
  EXPECT_EQ(home.launcher_calls().size(), boots);
}

const std::string kReload = replace_location_script("app://localhost/");

INSTANTIATE_TEST_SUITE_P(Events, OnRunEvent,
                         ::testing::Values(ReopenCase{"hidden_running",
                                                      {Kind::Reopen, false},
                                                      true,
                                                      Daemon::Running,
                                                      {{"show"}, {"focus"}},
                                                      true,
                                                      false},
                                           ReopenCase{"hidden_installed_stopped",
                                                      {Kind::Reopen, false},
                                                      true,
                                                      Daemon::InstalledStopped,
                                                      {{"show"}, {"focus"}, {"eval", kReload}},
                                                      true,
                                                      true},
                                           ReopenCase{"hidden_not_installed",
                                                      {Kind::Reopen, false},
                                                      true,
                                                      Daemon::NotInstalled,
                                                      {{"show"}, {"focus"}},
                                                      true,
                                                      false},
                                           ReopenCase{"visible_does_nothing",
                                                      {Kind::Reopen, true},
                                                      true,
                                                      Daemon::InstalledStopped,
                                                      {},
                                                      false,
                                                      false},
                                           ReopenCase{"no_window_does_nothing",
                                                      {Kind::Reopen, false},
                                                      false,
                                                      Daemon::InstalledStopped,
                                                      {},
                                                      false,
                                                      false},
                                           ReopenCase{"ready_is_ignored",
                                                      {Kind::Ready, false},
                                                      true,
                                                      Daemon::InstalledStopped,
                                                      {},
                                                      false,
                                                      false}),
                         testing::CaseName());

}  // namespace
}  // namespace vantrel::shell
