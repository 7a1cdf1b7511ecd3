#include "daemon/command_runners.hpp"
#include "test_support/fixtures.hpp"
#include "test_support/run_task.hpp"
#include "test_support/scoped_env.hpp"
#include "test_support/scoped_sigchld.hpp"
#include "test_support/scoped_stdin.hpp"
#include "test_support/temp_folder.hpp"

#include "test_support/case_name.hpp"

#include <gtest/gtest.h>

namespace vantrel::daemon {
namespace {

using vantrel::testing::PrintTo;

using testing::read_file;
using testing::run_task;
using testing::ScopedEnv;
using testing::TempFolder;

struct ShellCase {
  const char* name;
  std::vector<std::string> lines;
  ScriptRunOutput expected;
};

class ShellCommands : public ::testing::TestWithParam<ShellCase> {};

TEST_P(ShellCommands, RunAsOneShellTextJoinedWithAnd) {
  auto outcome = run_task(run_shell_commands(GetParam().lines));
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_EQ(outcome.value().exit_code, GetParam().expected.exit_code);
  EXPECT_EQ(outcome.value().stdout_text, GetParam().expected.stdout_text);
  EXPECT_EQ(outcome.value().stderr_text, GetParam().expected.stderr_text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShellCommands,
    ::testing::Values(
        ShellCase{"both_run", {"echo a", "echo b"}, {0, "a\nb\n", ""}},
        ShellCase{
            "second_skipped_after_failure", {"echo one", "false", "echo three"}, {1, "one\n", ""}},
        ShellCase{"status_of_last_command_that_ran", {"true", "exit 7"}, {7, "", ""}},
        ShellCase{"signal_gives_minus_one", {"echo before", "kill -9 $$"}, {-1, "before\n", ""}},
        ShellCase{"invalid_utf8_replaced",
                  {"printf 'a\\377b'; printf '\\303' >&2"},
                  {0,
                   "a\xEF\xBF\xBD"
                   "b",
                   "\xEF\xBF\xBD"}},
        ShellCase{
            "both_pipes_drained_past_their_buffers",
            {"head -c 300000 /dev/zero | tr '\\0' o; head -c 300000 /dev/zero | tr '\\0' e >&2"},
            {0, std::string(300000, 'o'), std::string(300000, 'e')}}),
    testing::CaseName());

class AdminCommands : public ::testing::Test {
 protected:
  TempFolder folder{"admin"};
  std::filesystem::path log = folder.path() / "osascript.log";
  ScopedEnv path{"PATH", testing::path_with_fixture_bin()};
  ScopedEnv osascript_log{"OSASCRIPT_LOG", log.string()};
};

// Quotes and backslashes cross AppleScript and reach the root shell as written.
TEST_F(AdminCommands, TextReachesTheShellUnchangedThroughAppleScript) {
  const std::vector<std::string> lines = {R"(printf '%s|' "say \"hi\"" 'back\slash')",
                                          "printf 'two\\n'"};
  auto outcome = run_task(run_admin_commands(lines));
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_EQ(outcome.value().exit_code, 0) << outcome.value().stderr_text;
  // osascript's own report: line feeds as carriage returns, one final line ending.
  EXPECT_EQ(outcome.value().stdout_text, "say \"hi\"|back\\slash|two\n");
  EXPECT_EQ(
      read_file(log),
      std::string(
          R"(do shell script "printf '%s|' \"say \\\"hi\\\"\" 'back\\slash' && printf 'two\\n'")"
          " with administrator privileges") +
          '\0');
}

TEST_F(AdminCommands, FailingTextIsAResultNotAnError) {
  auto outcome = run_task(run_admin_commands({"echo denied >&2", "exit 4"}));
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_EQ(outcome.value().exit_code, 1);
  EXPECT_TRUE(outcome.value().stderr_text.ends_with("execution error: denied (4)\n"))
      << outcome.value().stderr_text;
}

TEST_F(AdminCommands, CancelledPromptIsAResultToo) {
  ScopedEnv cancel("OSASCRIPT_CANCEL", "1");
  auto outcome = run_task(run_admin_commands({"touch " + (folder.path() / "ran").string()}));
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_EQ(outcome.value().exit_code, 1);
  EXPECT_NE(outcome.value().stderr_text.find("User canceled. (-128)"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "ran"));
}

TEST(CommandRunners, ChildThatCannotStartIsTheRunnersError) {
  TempFolder empty{"no-programs"};
  ScopedEnv path("PATH", empty.path().string());
  EXPECT_EQ(run_task(run_shell_commands({"true"})).error(),
            "spawn launchctl: No such file or directory");
  EXPECT_EQ(run_task(run_admin_commands({"true"})).error(),
            "spawn osascript: No such file or directory");
}

// With SIGCHLD ignored the system reaps the child before it can be awaited.
TEST(CommandRunners, AChildThatCannotBeAwaitedIsTheRunnersError) {
  ScopedEnv path{"PATH", testing::path_with_fixture_bin()};
  testing::ChildSignalIgnored reaped_by_the_system;
  EXPECT_EQ(run_task(run_shell_commands({"true"})).error(), "spawn launchctl: No child processes");
  EXPECT_EQ(run_task(run_admin_commands({"true"})).error(), "spawn osascript: No child processes");
}

TEST(CommandRunners, TheCommandsReadTheApplicationsStandardInput) {
  ScopedEnv path{"PATH", testing::path_with_fixture_bin()};
  const std::vector<std::string> lines = {"read -r line", "echo \"got $line\""};
  {
    testing::ScopedStdin in("typed\n");
    auto user = run_task(run_shell_commands(lines));
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_EQ(user.value().stdout_text, "got typed\n");
  }
  testing::ScopedStdin in("typed\n");
  auto admin = run_task(run_admin_commands(lines));
  ASSERT_TRUE(admin.ok()) << admin.error();
  EXPECT_EQ(admin.value().stdout_text, "got typed\n") << admin.value().stderr_text;
}

TEST(CommandRunners, JoinAndAppleScriptForms) {
  EXPECT_EQ(join_command_lines({"a"}), "a");
  EXPECT_EQ(join_command_lines({"a", "b c", "d"}), "a && b c && d");
  EXPECT_EQ(admin_applescript("echo \"x\\y\""),
            "do shell script \"echo \\\"x\\\\y\\\"\" with administrator privileges");
}

}  // namespace
}  // namespace vantrel::daemon
