#include "daemon/boot.hpp"
#include "test_support/scoped_env.hpp"
#include "test_support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace vantrel::daemon {
namespace {

using namespace std::chrono_literals;
using testing::read_file;
using testing::ScopedEnv;
using testing::TempFolder;

// Records what it was given next to itself, prints to the boot log, ends with 3.
constexpr const char* kLauncher = R"(#!/bin/sh
here=$(dirname "$0")
printf 'args=%s|\nskip=%s\nnon=%s\n' "$*" "$VANTREL_SKIP_SELF_UPDATE" "$VANTREL_NONINTERACTIVE" >"$here/launched.txt"
echo "launcher output"
exit 3
)";

std::string wait_for_blocks(const std::filesystem::path& log, std::size_t blocks) {
  std::string text;
  for (int i = 0; i < 1000; ++i) {
    text = read_file(log);
    std::size_t ended = 0;
    for (auto at = text.find("exit=3\n"); at != std::string::npos;
         at = text.find("exit=3\n", at + 1))
      ++ended;
    if (ended >= blocks) break;
    std::this_thread::sleep_for(10ms);
  }
  return text;
}

class Boot : public ::testing::Test {
 protected:
  // Each of these must stay inside its shell word.
  TempFolder home{"boot home 'apos' \"dq\" $HOME;touch pwned"};
  std::filesystem::path launcher = home.path() / ".local/bin/vantrel";
  std::filesystem::path boot_log = home.path() / ".vantrel/.boot-daemon.log";

  void install_launcher() {
    home.write(".local/bin/vantrel", kLauncher);
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
  }
};

TEST_F(Boot, RunsTheLauncherInTheBackgroundAndAppendsABlockToTheBootLog) {
  install_launcher();
  ScopedEnv set_home("HOME", home.path().string());
  boot_daemon();
  const std::string log = wait_for_blocks(boot_log, 1);
  EXPECT_TRUE(log.starts_with("---\n")) << log;
  EXPECT_NE(log.find("\nboot_url spawn from desktop app\nlauncher output\nexit=3\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(read_file(launcher.parent_path() / "launched.txt"),
            "args=--background|\nskip=1\nnon=1\n");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
  EXPECT_FALSE(std::filesystem::exists(home.path() / "pwned"));
}

TEST_F(Boot, ASecondBootAppendsASecondBlock) {
  install_launcher();
  boot_daemon_from(home.path());
  wait_for_blocks(boot_log, 1);
  boot_daemon_from(home.path());
  const std::string log = wait_for_blocks(boot_log, 2);
  EXPECT_EQ(log.find("---\n"), 0u);
  EXPECT_NE(log.find("exit=3\n---\n"), std::string::npos) << log;
}

TEST_F(Boot, CreatesAMissingDataFolderForTheLog) {
  install_launcher();
  ASSERT_FALSE(std::filesystem::exists(home.path() / ".vantrel"));
  const mode_t old_mask = ::umask(022);
  boot_daemon_from(home.path());
  ::umask(old_mask);
  EXPECT_TRUE(std::filesystem::is_directory(home.path() / ".vantrel"));
  EXPECT_EQ(std::filesystem::status(home.path() / ".vantrel").permissions(),
            std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                std::filesystem::perms::others_exec);
  wait_for_blocks(boot_log, 1);
}

TEST_F(Boot, WithoutALauncherNothingHappens) {
  boot_daemon_from(home.path());
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

TEST(BootCommand, IsTheLineTheLauncherIsStartedWith) {
  EXPECT_EQ(
      boot_command("'/h/.local/bin/vantrel'", "'/h/.vantrel/.boot-daemon.log'"),
      "export PATH=\"/usr/local/bin:/opt/homebrew/bin:/usr/bin:/bin:/usr/sbin:/sbin:$PATH\"; "
      "(echo \"---\"; date; echo \"boot_url spawn from desktop app\"; "
      "VANTREL_SKIP_SELF_UPDATE=1 VANTREL_NONINTERACTIVE=1 '/h/.local/bin/vantrel' --background; "
      "echo \"exit=$?\") >> '/h/.vantrel/.boot-daemon.log' 2>&1 &");
}

}  // namespace
}  // namespace vantrel::daemon
