// The in-place commands that read the disk: bundle path, connect
// information, the uninstall check, and what the daemon's state makes of
// boot_url, daemon_status and is_installed_check.

#include "test_support/commands/calls.hpp"
#include "test_support/scoped_env.hpp"
#include "test_support/standin_daemon.hpp"
#include "test_support/temp_folder.hpp"

#include <commands/bundle_path.hpp>
#include <commands/connect_info_command.hpp>
#include <commands/install_checks.hpp>

#include <base/small_file.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace vantrel::commands {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;
using nlohmann::json;
using testing::call_command;
using testing::ScopedEnv;
using testing::StandinDaemon;
using testing::TempFolder;

TEST(BundlePath, TheInnermostFolderEndingInDotAppHoldsTheExecutable) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"/Applications/Vantrel.app/Contents/MacOS/vantrel-desktop", "/Applications/Vantrel.app"},
      {"/A/Outer.app/Contents/Helpers/Inner.app/Contents/MacOS/x",
       "/A/Outer.app/Contents/Helpers/Inner.app"},
      {"/A/b.app", "/A/b.app"},
      {"/A/.app/x", "/A/.app"},
      {"rel/b.app/Contents/x", "rel/b.app"},
      {"/A/Vantrel.APP/Contents/MacOS/x", std::nullopt},
      {"/A/app/x", std::nullopt},
      {"/usr/bin/vantrel", std::nullopt},
      {"/A/x.app/..", "/A/x.app"},
      {"/A/\xff.app/x", "/A/\xef\xbf\xbd.app"},
      {"/", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [executable, bundle] : cases)
    EXPECT_EQ(bundle_path_of(executable), bundle) << executable;
}

TEST(BundlePath, TheRunningExecutableIsReportedUnresolved) {
  auto executable = executable_path();
  ASSERT_TRUE(executable.has_value());
  EXPECT_EQ(executable->filename(), "commands_tests");
  EXPECT_EQ(call_command("app_bundle_path").value, nullptr);
}

TEST(ConnectInfo, TheConfigurationFoldersFileIsAnsweredWhole) {
  TempFolder config{"connect-info"};
  EXPECT_EQ(read_connect_info(std::nullopt).error(), "no home dir");
  EXPECT_EQ(read_connect_info(config.path()).error(),
            "read connect_info: No such file or directory");
  const std::pair<const char*, json> cases[] = {
      {R"({"url":"https://app.vantrel.ai/c/1","b":1,"a":[2]})",
       {{"a", {2}}, {"b", 1}, {"url", "https://app.vantrel.ai/c/1"}}},
      {" [1, 2] \n", {1, 2}},
      {"5", 5},
  };
  for (const auto& [text, value] : cases) {
    config.write("connect_info.json", text);
    auto got = read_connect_info(config.path());
    ASSERT_TRUE(got.ok()) << got.error();
    EXPECT_EQ(got.value(), nlohmann::ordered_json(value));
  }
  EXPECT_EQ(read_connect_info(config.path()).value().dump(), "5");
  // A NUL byte or a byte-order mark is text outside the one value too.
  for (const std::string& text :
       {"not json"s, "{\"url\": 1} trailing"s, ""s, "{\"url\":\"first\"}\0junk"s,
        "\xEF\xBB\xBF{\"url\":\"first\"}"s}) {
    config.write("connect_info.json", text);
    EXPECT_TRUE(read_connect_info(config.path()).error().starts_with("parse connect_info: "))
        << text;
  }
  config.write("connect_info.json", "{\"url\":\"\xff\"}");
  EXPECT_TRUE(read_connect_info(config.path()).error().starts_with("read connect_info: "));
  fs::remove(config.path() / "connect_info.json");
  config.make_dir("connect_info.json");
  EXPECT_EQ(read_connect_info(config.path()).error(), "read connect_info: Is a directory");
  // A FIFO without a writer would hold the call forever.
  fs::remove(config.path() / "connect_info.json");
  ASSERT_EQ(::mkfifo((config.path() / "connect_info.json").c_str(), 0600), 0);
  EXPECT_EQ(read_connect_info(config.path()).error(), "read connect_info: not a regular file");
  // A file past the size limit is corrupt: it is not read, even when it would parse.
  fs::remove(config.path() / "connect_info.json");
  config.write("connect_info.json", "{}" + std::string(base::SMALL_FILE_LIMIT, ' '));
  EXPECT_EQ(read_connect_info(config.path()).error(), "read connect_info: File too large");
}

TEST(UninstallNeedsAdmin, AnySystemPieceOrABundleOfAnotherUserNeedsTheAdministrator) {
  const char* system_paths[] = {"var/vantrel",
                                "Library/LaunchDaemons/com.vantrel.daemon.plist",
                                "etc/systemd/system/vantrel-daemon.service",
                                "etc/sudoers.d/vantrel-claude",
                                "etc/sudoers.d/vantrel",
                                "usr/local/bin/vantrel-claude-bridge",
                                "usr/local/bin/vantrel-fleet"};
  for (const char* relative : system_paths) {
    TempFolder root{"system-root"};
    EXPECT_FALSE(uninstall_needs_admin(system_pieces_under(root.path())));
    root.write(relative, "");
    EXPECT_TRUE(uninstall_needs_admin(system_pieces_under(root.path()))) << relative;
  }
  TempFolder root{"system-root"};
  root.make_dir("etc/sudoers.d");
  fs::create_symlink(root.path() / "missing", root.path() / "etc/sudoers.d/vantrel");
  EXPECT_FALSE(uninstall_needs_admin(system_pieces_under(root.path())))
      << "a dangling link counts as absent";

  const fs::path bundle = root.make_dir("Applications/Vantrel.app");
  EXPECT_FALSE(uninstall_needs_admin(system_pieces_under(root.path()))) << "our own bundle";
  if (::getuid() != 0) GTEST_SKIP() << "handing the bundle to another user needs root";
  ASSERT_EQ(::chown(bundle.c_str(), 4242, 4242), 0);
  EXPECT_TRUE(uninstall_needs_admin(system_pieces_under(root.path())));
}

// A home folder in which the daemon is installed, running, or neither.
class DaemonStateCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    if (fs::exists("/var/vantrel/daemon.js")) GTEST_SKIP() << "a system daemon is installed here";
  }
  std::string fallback() const { return base + "/"; }

  TempFolder home{"daemon-state-home"};
  const std::string base = "https://base.example";
  ScopedEnv home_env{"HOME", home.path().string()};
  ScopedEnv base_env{"VANTREL_BASE_URL", base};
};

TEST_F(DaemonStateCommands, NotInstalledAnswersTheBaseUrlAndBootsNothing) {
  EXPECT_EQ(call_command("is_installed_check").value, false);
  EXPECT_EQ(call_command("boot_url").value, fallback());
  EXPECT_EQ(call_command("daemon_status").text,
            R"({"alive":false,"pid":null,"connect_url":null,"version_hash":null})")
      << "the page receives the record's members in their fixed order";
}

TEST_F(DaemonStateCommands, InstalledButStoppedStartsTheBootAndAnswersTheUrlOnDisk) {
  home.write(".vantrel/daemon.js", "");
  const fs::path booted = home.path() / "booted";
  home.write(".local/bin/vantrel", "#!/bin/sh\ntouch '" + booted.string() + "'\n");
  fs::permissions(home.path() / ".local/bin/vantrel", fs::perms::owner_all);
  EXPECT_EQ(call_command("is_installed_check").value, true);
  EXPECT_EQ(call_command("boot_url").value, fallback());

  home.write(".vantrel/connect_info.json", R"({"url":"https://base.example/c/stale"})");
  EXPECT_EQ(call_command("boot_url").value, "https://base.example/c/stale");
  for (int i = 0; i < 500 && !fs::exists(booted); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(fs::exists(booted)) << "the launcher was started";
}

TEST_F(DaemonStateCommands, ARunningDaemonAnswersItsConnectUrlOrTheBaseUrl) {
  StandinDaemon daemon(home.path() / ".vantrel");
  auto status = call_command("daemon_status").value;
  EXPECT_EQ(status, (json{{"alive", true},
                          {"pid", daemon.pid()},
                          {"connect_url", nullptr},
                          {"version_hash", nullptr}}));
  EXPECT_EQ(call_command("boot_url").value, fallback());
  home.write(".config/vantrel/connect_info.json", R"({"url":"https://base.example/c/live"})");
  EXPECT_EQ(call_command("boot_url").value, "https://base.example/c/live");
  EXPECT_EQ(call_command("read_connect_info").value,
            (json{{"url", "https://base.example/c/live"}}));
}

}  // namespace
}  // namespace vantrel::commands
