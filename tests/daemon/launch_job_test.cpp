#include "daemon/launch_job.hpp"
#include "test_support/fixtures.hpp"
#include "test_support/run_task.hpp"
#include "test_support/scoped_env.hpp"
#include "test_support/scoped_sigchld.hpp"
#include "test_support/scoped_stdin.hpp"
#include "test_support/temp_folder.hpp"

#include "test_support/case_name.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

namespace vantrel::daemon {
namespace {

using vantrel::testing::PrintTo;

using testing::read_file;
using testing::run_task;
using testing::ScopedEnv;
using testing::TempFolder;

struct DisabledCase {
  const char* name;
  std::string output;
  bool disabled;
};

class PrintDisabled : public ::testing::TestWithParam<DisabledCase> {};

TEST_P(PrintDisabled, NamesTheJobDisabledOnlyForItsQuotedLabelAndADisabledState) {
  EXPECT_EQ(lists_job_disabled(GetParam().output), GetParam().disabled);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrintDisabled,
    ::testing::Values(
        DisabledCase{"empty", "", false},
        DisabledCase{"tabbed_true", "disabled services = {\n\t\"com.vantrel.daemon\" => true\n}\n",
                     true},
        DisabledCase{"no_indent_crlf", "\"com.vantrel.daemon\" => true\r\n", true},
        DisabledCase{"false", "\t\"com.vantrel.daemon\" => false\n", false},
        DisabledCase{"disabled_since_macos_13", "\t\"com.vantrel.daemon\" => disabled\n", true},
        DisabledCase{"enabled_since_macos_13", "\t\"com.vantrel.daemon\" => enabled\n", false},
        DisabledCase{"other_word", "\t\"com.vantrel.daemon\" => unknown\n", false},
        DisabledCase{"other_job_disabled",
                     "\t\"com.apple.x\" => disabled\n\t\"com.vantrel.daemon\" => enabled\n", false},
        DisabledCase{"longer_label", "\t\"com.vantrel.daemon.helper\" => true\n", false},
        DisabledCase{"other_label_as_long", "\t\"org.vantrel.daemon\" => true\n", false},
        DisabledCase{"label_unclosed", "\t\"com.vantrel.daemon => true\n", false},
        DisabledCase{"other_job_true",
                     "\t\"com.apple.x\" => true\n\t\"com.vantrel.daemon\" => false\n", false},
        DisabledCase{"true_anywhere_after_label", "\"com.vantrel.daemon\" (gui) => true;\n", true},
        DisabledCase{"label_unquoted", "\tcom.vantrel.daemon => true\n", false},
        DisabledCase{"label_mid_line", "x \"com.vantrel.daemon\" => true\n", false}),
    testing::CaseName());

// HOME with its launch agent (or without), and the stand-ins on PATH.
class LaunchJob : public ::testing::Test {
 protected:
  TempFolder home{"launch job home"};
  std::filesystem::path launchctl_log = home.path() / "launchctl.log";
  std::filesystem::path osascript_log = home.path() / "osascript.log";
  std::string uid = std::to_string(::getuid());
  std::string plist = (home.path() / "Library/LaunchAgents/com.vantrel.daemon.plist").string();
  ScopedEnv set_home{"HOME", home.path().string()};
  ScopedEnv path{"PATH", testing::path_with_fixture_bin()};
  ScopedEnv log_launchctl{"LAUNCHCTL_LOG", launchctl_log.string()};
  ScopedEnv log_osascript{"OSASCRIPT_LOG", osascript_log.string()};
  ScopedEnv no_failures{"LAUNCHCTL_FAIL", std::nullopt};

  void install_launch_agent() {
    home.write("Library/LaunchAgents/com.vantrel.daemon.plist", "<plist/>");
  }
  std::string calls() { return read_file(launchctl_log); }
  // The subcommand of each call, one a line.
  std::string steps() {
    std::istringstream log(calls());
    std::string names;
    for (std::string line; std::getline(log, line);)
      names += line.substr(0, line.find('\t')) + "\n";
    return names;
  }
};

TEST_F(LaunchJob, EnableForTheUsersAgentRunsWithoutPrompt) {
  install_launch_agent();
  auto outcome = run_task(enable_autostart());
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_EQ(serialize_script_run_output(outcome.value()),
            R"({"exit_code":0,"stdout":"","stderr":""})");
  EXPECT_EQ(calls(), "enable\tgui/" + uid + "/com.vantrel.daemon\nbootstrap\tgui/" + uid + "\t" +
                         plist + "\n");
  EXPECT_FALSE(std::filesystem::exists(osascript_log));
}

TEST_F(LaunchJob, EnableFallsBackToLoadWhenBootstrapFails) {
  install_launch_agent();
  ScopedEnv fail("LAUNCHCTL_FAIL", "bootstrap load");
  auto outcome = run_task(enable_autostart());
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_EQ(outcome.value().exit_code, 5) << "the status of the load";
  EXPECT_EQ(outcome.value().stderr_text, "launchctl stand-in: load failed\n")
      << "bootstrap's is discarded";
  EXPECT_EQ(calls(), "enable\tgui/" + uid + "/com.vantrel.daemon\nbootstrap\tgui/" + uid + "\t" +
                         plist + "\nload\t" + plist + "\n");
}

TEST_F(LaunchJob, EnableForTheSystemDaemonGoesThroughTheAdministratorPrompt) {
  auto outcome = run_task(enable_autostart());
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_EQ(outcome.value().exit_code, 0);
  EXPECT_EQ(
      read_file(osascript_log),
      std::string(
          "do shell script \"launchctl enable system/com.vantrel.daemon 2>/dev/null || true && "
          "launchctl bootstrap system /Library/LaunchDaemons/com.vantrel.daemon.plist 2>/dev/null "
          "|| "
          "launchctl load /Library/LaunchDaemons/com.vantrel.daemon.plist\" with administrator "
          "privileges") +
          '\0');
  EXPECT_EQ(calls(),
            "enable\tsystem/com.vantrel.daemon\nbootstrap\tsystem\t/Library/LaunchDaemons/"
            "com.vantrel.daemon.plist\n");
}

TEST_F(LaunchJob, CancelledPromptAnswersTheRunAsSuccess) {
  ScopedEnv cancel("OSASCRIPT_CANCEL", "1");
  auto outcome = run_task(enable_autostart());
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_NE(outcome.value().exit_code, 0);
  EXPECT_EQ(calls(), "");
}

TEST_F(LaunchJob, DisableOfAJobNeitherLoadedNorEnabledExitsZero) {
  install_launch_agent();
  ScopedEnv fail("LAUNCHCTL_FAIL", "bootout disable");
  auto outcome = run_task(disable_autostart());
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_EQ(serialize_script_run_output(outcome.value()),
            R"({"exit_code":0,"stdout":"","stderr":""})");
  EXPECT_EQ(calls(), "bootout\tgui/" + uid + "/com.vantrel.daemon\ndisable\tgui/" + uid +
                         "/com.vantrel.daemon\n");
}

// A step that fails for a job in the wrong state (not yet enabled, not
// loaded) is silenced and passed over, and a bootstrap that fails falls back
// to load, in either domain.
struct StepFailureCase {
  const char* name;
  bool user_domain;
  asio::awaitable<RunOutcome> (*operation)();
  const char* failing;    // the stand-in's failing subcommands
  const char* steps_run;  // subcommands, one a line, in the order they ran
  int exit_code;
  // The one step's failure message that reaches standard error, or nullptr
  // for none at all; the silenced steps' messages never do.
  const char* message;
};

class StepFailure : public LaunchJob, public ::testing::WithParamInterface<StepFailureCase> {};

TEST_P(StepFailure, LeavesTheRunTheStatusAndMessageOfTheStepThatCounts) {
  if (GetParam().user_domain) install_launch_agent();
  ScopedEnv fail("LAUNCHCTL_FAIL", GetParam().failing);
  auto outcome = run_task(GetParam().operation());
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_EQ(steps(), GetParam().steps_run);
  EXPECT_EQ(outcome.value().exit_code, GetParam().exit_code);
  const std::string& err = outcome.value().stderr_text;
  if (GetParam().message == nullptr) {
    EXPECT_EQ(err, "");
  } else {
    EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
    EXPECT_EQ(err.find("stand-in:"), err.rfind("stand-in:")) << "one step's message only: " << err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StepFailure,
    ::testing::Values(StepFailureCase{"user_enable_fails", true, enable_autostart, "enable",
                                      "enable\nbootstrap\n", 0, nullptr},
                      StepFailureCase{"user_every_step_fails", true, enable_autostart,
                                      "enable bootstrap load", "enable\nbootstrap\nload\n", 5,
                                      "launchctl stand-in: load failed\n"},
                      StepFailureCase{"system_enable_fails", false, enable_autostart, "enable",
                                      "enable\nbootstrap\n", 0, nullptr},
                      // The prompt reports the root shell's standard error and status.
                      StepFailureCase{"system_every_step_fails", false, enable_autostart,
                                      "enable bootstrap load", "enable\nbootstrap\nload\n", 1,
                                      "execution error: launchctl stand-in: load failed (5)\n"},
                      StepFailureCase{"system_unload_steps_fail", false, unload_launch_agent,
                                      "bootout disable", "bootout\ndisable\n", 0, nullptr}),
    testing::CaseName());

TEST_F(LaunchJob, UnloadWithoutHomeUsesTheSystemDomain) {
  ScopedEnv unset("HOME", std::nullopt);
  auto outcome = run_task(unload_launch_agent());
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_EQ(calls(), "bootout\tsystem/com.vantrel.daemon\ndisable\tsystem/com.vantrel.daemon\n");
  EXPECT_TRUE(read_file(osascript_log).starts_with("do shell script \"launchctl bootout system/"));
}

TEST_F(LaunchJob, AutostartStateAskedInTheRightDomainAsTheUser) {
  home.write("disabled.txt", "disabled services = {\n\t\"com.vantrel.daemon\" => true\n}\n");
  ScopedEnv listing("LAUNCHCTL_PRINT_DISABLED", (home.path() / "disabled.txt").string());
  auto system = run_task(autostart_enabled());
  ASSERT_TRUE(system.ok()) << system.error();
  EXPECT_FALSE(system.value());
  install_launch_agent();
  auto user = run_task(autostart_enabled());
  ASSERT_TRUE(user.ok()) << user.error();
  EXPECT_FALSE(user.value());
  EXPECT_EQ(calls(), "print-disabled\tsystem\nprint-disabled\tgui/" + uid + "\n");
  EXPECT_FALSE(std::filesystem::exists(osascript_log)) << "no prompt for a query";
}

// What launchctl prints, whole, before macOS 13 and since: the answer follows
// the job's own line in either form.
struct ListingCase {
  const char* name;
  const char* job_state;
  const char* other_state;
  bool enabled;
};

class AutostartListing : public LaunchJob, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(AutostartListing, AnswersFromTheJobsLineInEachFormOfTheListing) {
  install_launch_agent();
  home.write("disabled.txt",
             std::string("disabled services = {\n\t\"com.apple.ScriptMenuApp\" => ") +
                 GetParam().other_state + "\n\t\"com.vantrel.daemon\" => " + GetParam().job_state +
                 "\n}\nlogin item associations = {\n}\n");
  ScopedEnv listing("LAUNCHCTL_PRINT_DISABLED", (home.path() / "disabled.txt").string());
  auto outcome = run_task(autostart_enabled());
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_EQ(outcome.value(), GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutostartListing,
    ::testing::Values(ListingCase{"disabled_before_13", "true", "false", false},
                      ListingCase{"enabled_before_13", "false", "true", true},
                      ListingCase{"disabled_since_13", "disabled", "enabled", false},
                      ListingCase{"enabled_since_13", "enabled", "disabled", true}),
    testing::CaseName());

TEST_F(LaunchJob, AutostartEnabledWhenLaunchctlOnlyComplains) {
  ScopedEnv fail("LAUNCHCTL_FAIL", "print-disabled");
  auto outcome = run_task(autostart_enabled());
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_TRUE(outcome.value());
}

TEST_F(LaunchJob, TheQueryReadsTheApplicationsStandardInput) {
  const auto seen = home.path() / "stdin.txt";
  ScopedEnv record("LAUNCHCTL_STDIN", seen.string());
  testing::ScopedStdin in("typed\n");
  ASSERT_TRUE(run_task(autostart_enabled()).ok());
  EXPECT_EQ(read_file(seen), "typed\n");
}

// With SIGCHLD ignored the system reaps the child before it can be awaited.
TEST_F(LaunchJob, AChildThatCannotBeAwaitedIsTheCommandsError) {
  testing::ChildSignalIgnored reaped_by_the_system;
  EXPECT_EQ(run_task(autostart_enabled()).error(), "launchctl print-disabled: No child processes");
  EXPECT_EQ(run_task(disable_autostart()).error(), "spawn osascript: No child processes");
  install_launch_agent();
  EXPECT_EQ(run_task(enable_autostart()).error(), "spawn launchctl: No child processes");
}

TEST_F(LaunchJob, ShellThatCannotStartIsTheQuerysError) {
  ScopedEnv empty_path("PATH", home.path().string());
  EXPECT_EQ(run_task(autostart_enabled()).error(),
            "launchctl print-disabled: No such file or directory");
}

}  // namespace
}  // namespace vantrel::daemon
