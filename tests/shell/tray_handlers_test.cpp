// The menu items and icon events that act on the window and the pages only.

#include "shell/tray/tray_handlers.hpp"
#include "shell/window/page_scripts.hpp"
#include "test_support/fake_app.hpp"
#include "test_support/scoped_env.hpp"

#include "test_support/case_name.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel::shell {
namespace {

using vantrel::testing::PrintTo;

using testing::FakeApp;
using Words = std::vector<std::vector<std::string>>;

struct MenuCase {
  const char* name;
  const char* item_id;
  bool has_window;
  Words expected;
};

class TrayMenuEvent : public ::testing::TestWithParam<MenuCase> {
 protected:
  // switch and uninstall build their target on the base URL, while the page
  // is still tested against the service's own domain.
  testing::ScopedEnv base_url{"VANTREL_BASE_URL", "http://127.0.0.1:8123"};
};

TEST_P(TrayMenuEvent, ShowsTheWindowAndMovesThePage) {
  const auto& c = GetParam();
  auto app = FakeApp::make(c.has_window);
  on_tray_menu_event(*app, c.item_id);
  EXPECT_EQ(app->log.words(), c.expected);
}

const std::string kSwitchScript =
    service_origin_redirect_script("http://127.0.0.1:8123/setup?mode=switch");
const std::string kUninstallScript =
    service_origin_redirect_script("http://127.0.0.1:8123/uninstall");

INSTANTIATE_TEST_SUITE_P(
    Items, TrayMenuEvent,
    ::testing::Values(MenuCase{"switch",
                               "switch",
                               true,
                               {{"emit", "vantrel://nav", R"("setup?mode=switch")"},
                                {"show"},
                                {"focus"},
                                {"eval", kSwitchScript}}},
                      MenuCase{"switch_without_window",
                               "switch",
                               false,
                               {{"emit", "vantrel://nav", R"("setup?mode=switch")"}}},
                      MenuCase{"uninstall",
                               "uninstall",
                               true,
                               {{"emit", "vantrel://nav", R"("uninstall")"},
                                {"show"},
                                {"focus"},
                                {"eval", kUninstallScript}}},
                      MenuCase{"dashboard",
                               "dashboard",
                               true,
                               {{"show"}, {"focus"}, {"emit", "vantrel://nav", R"("dashboard")"}}},
                      MenuCase{"dashboard_without_window",
                               "dashboard",
                               false,
                               {{"emit", "vantrel://nav", R"("dashboard")"}}},
                      MenuCase{"unknown_id", "quit", true, {}}, MenuCase{"empty_id", "", true, {}},
                      MenuCase{"id_compared_exactly", "Dashboard", true, {}}),
    testing::CaseName());

struct IconCase {
  const char* name;
  webshell::TrayEvent event;
  bool has_window;
  Words expected;
};

class TrayIconEvent : public ::testing::TestWithParam<IconCase> {};

TEST_P(TrayIconEvent, OnlyADoubleClickBringsTheWindowBack) {
  const auto& c = GetParam();
  auto app = FakeApp::make(c.has_window);
  on_tray_icon_event(*app, c.event);
  EXPECT_EQ(app->log.words(), c.expected);
}

using webshell::TrayEvent;
INSTANTIATE_TEST_SUITE_P(
    Events, TrayIconEvent,
    ::testing::Values(IconCase{"double_click", TrayEvent::DoubleClick, true, {{"show"}, {"focus"}}},
                      IconCase{"double_click_without_window", TrayEvent::DoubleClick, false, {}},
                      IconCase{"click", TrayEvent::Click, true, {}},
                      IconCase{"enter", TrayEvent::Enter, true, {}},
                      IconCase{"move", TrayEvent::Move, true, {}},
                      IconCase{"leave", TrayEvent::Leave, true, {}}),
    testing::CaseName());

}  // namespace
}  // namespace vantrel::shell
