#include "daemon/folders.hpp"
#include "base/home_dir.hpp"
#include "base/small_file.hpp"
#include "daemon/connect_info.hpp"
#include "daemon/installation.hpp"
#include "test_support/scoped_env.hpp"
#include "test_support/temp_folder.hpp"

#include "test_support/case_name.hpp"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::daemon {
namespace {

using vantrel::testing::PrintTo;

using testing::ScopedEnv;
using testing::TempFolder;
using namespace std::string_literals;

std::optional<std::filesystem::path> account_entry_home() {
  passwd* entry = ::getpwuid(::getuid());
  if (!entry || !entry->pw_dir || !*entry->pw_dir) return std::nullopt;
  return std::filesystem::path(entry->pw_dir);
}

struct HomeCase {
  const char* name;
  std::optional<std::string> home;      // HOME, nullopt = unset
  std::optional<std::string> expected;  // nullopt = the account entry's folder
  std::string data_dir;                 // expected folders when HOME is used
  std::string config_dir;
};

class HomeFolder : public ::testing::TestWithParam<HomeCase> {};

TEST_P(HomeFolder, FromHomeElseTheAccountEntry) {
  ScopedEnv home("HOME", GetParam().home);
  const auto expected = GetParam().expected
                            ? std::optional<std::filesystem::path>(*GetParam().expected)
                            : account_entry_home();
  EXPECT_EQ(base::home_dir(), expected);
  if (GetParam().expected) {
    EXPECT_EQ(data_dir()->native(), GetParam().data_dir);
    EXPECT_EQ(config_dir()->native(), GetParam().config_dir);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HomeFolder,
    ::testing::Values(HomeCase{"set", "/Users/ann", "/Users/ann", "/Users/ann/.vantrel",
                               "/Users/ann/.config/vantrel"},
                      HomeCase{"trailing_slash_not_doubled", "/Users/ann/", "/Users/ann/",
                               "/Users/ann/.vantrel", "/Users/ann/.config/vantrel"},
                      HomeCase{"not_utf8_kept_as_bytes", "/Users/\xFF", "/Users/\xFF",
                               "/Users/\xFF/.vantrel", "/Users/\xFF/.config/vantrel"},
                      HomeCase{"empty_uses_account", "", std::nullopt, "", ""},
                      HomeCase{"unset_uses_account", std::nullopt, std::nullopt, "", ""}),
    testing::CaseName());

struct InstalledCase {
  const char* name;
  std::vector<std::string> entries;  // files under the fixture root; a trailing "/" makes a folder
  bool with_home;
  bool installed;
};

class Installed : public ::testing::TestWithParam<InstalledCase> {};

TEST_P(Installed, AnyOfTheThreeMarkersCounts) {
  TempFolder root;
  for (const auto& entry : GetParam().entries) {
    if (entry.ends_with("/"))
      root.make_dir(entry);
    else
      root.write(entry, "x");
  }
  DaemonPlaces places{root.path() / "data", root.path() / "config", root.path() / "system"};
  if (!GetParam().with_home) places.data_dir = places.config_dir = std::nullopt;
  EXPECT_EQ(is_installed_in(places), GetParam().installed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Installed,
    ::testing::Values(
        InstalledCase{"nothing", {}, true, false},
        InstalledCase{"data_script", {"data/daemon.js"}, true, true},
        InstalledCase{"folder_named_like_script", {"data/daemon.js/"}, true, true},
        InstalledCase{"system_script", {"system/daemon.js"}, true, true},
        InstalledCase{"config_connect_info", {"config/connect_info.json"}, true, true},
        InstalledCase{"script_in_config_folder_does_not_count", {"config/daemon.js"}, true, false},
        InstalledCase{
            "connect_info_in_data_folder_does_not_count", {"data/connect_info.json"}, true, false},
        InstalledCase{
            "no_home_only_system_counts", {"data/daemon.js", "system/daemon.js"}, false, true},
        InstalledCase{"no_home_nothing_in_system", {"data/daemon.js"}, false, false}),
    testing::CaseName());

TEST(Installed, DanglingLinkIsAbsent) {
  TempFolder root;
  root.make_dir("data");
  std::filesystem::create_symlink(root.path() / "nowhere", root.path() / "data/daemon.js");
  EXPECT_FALSE(is_installed_in({root.path() / "data", std::nullopt, root.path() / "system"}));
}

TEST(LaunchAgentInstalled, FollowsHomeOnly) {
  TempFolder home;
  const auto plist = std::filesystem::path("Library/LaunchAgents/com.vantrel.daemon.plist");
  {
    ScopedEnv set("HOME", home.path().string());
    EXPECT_FALSE(launch_agent_installed());
    home.write(plist, "<plist/>");
    EXPECT_TRUE(launch_agent_installed());
  }
  ScopedEnv unset("HOME", std::nullopt);
  EXPECT_FALSE(launch_agent_installed()) << "an unset HOME never consults the account entry";
}

TEST(LaunchAgentInstalled, EmptyHomeTestsTheWorkingFolder) {
  TempFolder cwd;
  cwd.write("Library/LaunchAgents/com.vantrel.daemon.plist", "<plist/>");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(cwd.path());
  ScopedEnv empty("HOME", "");
  const bool found = launch_agent_installed();
  std::filesystem::current_path(previous);
  EXPECT_TRUE(found);
}

struct ConnectCase {
  const char* name;
  std::optional<std::string> data_file;    // content of data/connect_info.json
  std::optional<std::string> config_file;  // content of config/connect_info.json
  std::optional<std::string> url;
};

class ConnectUrl : public ::testing::TestWithParam<ConnectCase> {};

TEST_P(ConnectUrl, FirstFolderWithAStringUrlWins) {
  TempFolder root;
  if (GetParam().data_file) root.write("data/connect_info.json", *GetParam().data_file);
  if (GetParam().config_file) root.write("config/connect_info.json", *GetParam().config_file);
  EXPECT_EQ(read_connect_url_in({root.path() / "data", root.path() / "config", root.path()}),
            GetParam().url);
}

const std::string kGood = R"({"url":"https://app.vantrel.ai/connect/B"})";

INSTANTIATE_TEST_SUITE_P(
    Table, ConnectUrl,
    ::testing::Values(
        ConnectCase{"none", std::nullopt, std::nullopt, std::nullopt},
        ConnectCase{"data_first", R"({"url":"https://app.vantrel.ai/connect/A"})", kGood,
                    "https://app.vantrel.ai/connect/A"},
        ConnectCase{"white_space_around", " \n{\"url\":\"u\", \"other\":1}\r\n\t", std::nullopt,
                    "u"},
        ConnectCase{"number_url_skipped", R"({"url": 5})", kGood,
                    "https://app.vantrel.ai/connect/B"},
        ConnectCase{"text_after_value_skipped", kGood + " trailing", std::nullopt, std::nullopt},
        ConnectCase{"two_values_skipped", kGood + kGood, std::nullopt, std::nullopt},
        ConnectCase{"nul_then_junk_skipped", "{\"url\":\"first\"}\0junk"s, kGood,
                    "https://app.vantrel.ai/connect/B"},
        ConnectCase{"byte_order_mark_skipped", "\xEF\xBB\xBF{\"url\":\"first\"}", kGood,
                    "https://app.vantrel.ai/connect/B"},
        ConnectCase{"nested_past_the_bound_skipped",
                    "{\"url\":\"first\",\"x\":" + std::string(300'000, '[') +
                        std::string(300'000, ']') + "}",
                    kGood, "https://app.vantrel.ai/connect/B"},
        ConnectCase{"not_object_skipped", R"(["url"])", kGood, "https://app.vantrel.ai/connect/B"},
        ConnectCase{"no_url_skipped", R"({"href":"u"})", std::nullopt, std::nullopt},
        ConnectCase{"not_utf8_skipped", "{\"url\":\"\xFF\"}", kGood,
                    "https://app.vantrel.ai/connect/B"},
        ConnectCase{"malformed_skipped", "{\"url\":", kGood, "https://app.vantrel.ai/connect/B"},
        ConnectCase{"empty_url_is_an_answer", R"({"url":""})", kGood, ""}),
    testing::CaseName());

TEST(ConnectUrl, UnreadableOrOddFilesAreSkippedWithoutHanging) {
  TempFolder root;
  root.make_dir("data/connect_info.json");  // a folder in the file's place
  root.make_dir("config");
  ASSERT_EQ(::mkfifo((root.path() / "config/connect_info.json").c_str(), 0600), 0);
  EXPECT_EQ(read_connect_url_in({root.path() / "data", root.path() / "config", root.path()}),
            std::nullopt);
}

// Text that would parse, padded past the size limit: the file is passed over
// unread, as an unreadable one is.
TEST(ConnectUrl, AFileLargerThanTheLimitIsSkipped) {
  TempFolder root;
  root.write("data/connect_info.json", R"({"url":"https://app.vantrel.ai/connect/A"})" +
                                           std::string(base::SMALL_FILE_LIMIT, ' '));
  root.write("config/connect_info.json", kGood);
  EXPECT_EQ(read_connect_url_in({root.path() / "data", root.path() / "config", root.path()}),
            "https://app.vantrel.ai/connect/B");
}

TEST(ConnectUrl, NoHomeFolderGivesNothing) {
  EXPECT_EQ(read_connect_url_in({std::nullopt, std::nullopt, "/nonexistent"}), std::nullopt);
}

TEST(DaemonPlaces, FollowHomeAndCreateNothing) {
  TempFolder home;
  ScopedEnv set("HOME", home.path().string());
  auto places = daemon_places();
  EXPECT_EQ(places.data_dir, home.path() / ".vantrel");
  EXPECT_EQ(places.config_dir, home.path() / ".config/vantrel");
  EXPECT_EQ(places.system_dir, "/var/vantrel");
  EXPECT_FALSE(is_installed());
  EXPECT_EQ(read_connect_url(), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

}  // namespace
}  // namespace vantrel::daemon
