#include "shell/tray/tray_menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel::shell {
namespace {

using Kind = webshell::MenuEntry::Kind;

TEST(TrayMenu, HasTheEightEntriesInOrderAllPlainAndEnabled) {
  struct Want {
    Kind kind;
    std::string id, title;
  };
  const std::vector<Want> want = {
      {Kind::Item, "dashboard", "Go to dashboard"},
      {Kind::Separator, "", ""},
      {Kind::Item, "inspect", "Inspect daemon (live log)"},
      {Kind::Separator, "", ""},
      {Kind::Item, "switch", "Switch provider\xE2\x80\xA6"},
      {Kind::Item, "uninstall", "Uninstall Vantrel\xE2\x80\xA6"},
      {Kind::Separator, "", ""},
      {Kind::Item, "quit_daemon", "Quit Vantrel"},
  };
  const auto menu = TrayMenu();
  ASSERT_EQ(menu.size(), want.size());
  for (std::size_t i = 0; i < menu.size(); ++i) {
    EXPECT_EQ(menu[i].kind, want[i].kind) << "entry " << i;
    EXPECT_EQ(menu[i].id, want[i].id) << "entry " << i;
    EXPECT_EQ(menu[i].title, want[i].title) << "entry " << i;
    EXPECT_TRUE(menu[i].enabled) << "entry " << i;
    EXPECT_FALSE(menu[i].accelerator.has_value()) << "entry " << i;
  }
}

}  // namespace
}  // namespace vantrel::shell
