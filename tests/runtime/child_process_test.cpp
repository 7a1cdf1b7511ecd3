#include "runtime/child_process.hpp"
#include "runtime/blocking.hpp"
#include "runtime/program_lookup.hpp"
#include "test_support/case_name.hpp"
#include "test_support/run_task.hpp"
#include "test_support/scoped_sigchld.hpp"
#include "test_support/scoped_stdin.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

namespace {

using vantrel::testing::PrintTo;

using vantrel::testing::run_task;

runtime::Command sh(std::string script) {
  return {"sh", {"sh", "-c", std::move(script)}, std::nullopt, std::nullopt};
}

TEST(ChildRun, WritesInputWhileDrainingBothPipes) {
  // cat echoes 10 MB back while we still write: neither side may stall.
  std::string input(10 * 1024 * 1024, 'x');
  auto r = run_task(runtime::run(sh("cat; echo done >&2"), input));
  ASSERT_FALSE(r.spawn_error);
  EXPECT_FALSE(r.write_error);
  EXPECT_EQ(r.output.exit_code, 0);
  EXPECT_EQ(r.output.out.size(), input.size());
  EXPECT_EQ(r.output.err, "done\n");
}

TEST(ChildRun, ReportsTheWriteErrorWhenTheChildStopsReading) {
  std::signal(SIGPIPE, SIG_IGN);  // as the application does
  auto r = run_task(runtime::run(sh("exit 3"), std::string(4 * 1024 * 1024, 'x')));
  EXPECT_TRUE(r.write_error);
  EXPECT_EQ(r.output.exit_code, 3);
}

struct ExitCase {
  const char* name;
  const char* script;
  int exit_code;
};

class ChildExit : public testing::TestWithParam<ExitCase> {};

TEST_P(ChildExit, AnswersTheExitCodeOrMinusOneForASignal) {
  auto r = run_task(runtime::run(sh(GetParam().script)));
  ASSERT_FALSE(r.spawn_error);
  EXPECT_EQ(r.output.exit_code, GetParam().exit_code);
  EXPECT_EQ(runtime::run_blocking(sh(GetParam().script)).output.exit_code, GetParam().exit_code);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChildExit,
                         testing::Values(ExitCase{"exit_0", "exit 0", 0},
                                         ExitCase{"exit_3", "exit 3", 3},
                                         ExitCase{"exit_255", "exit 255", 255},
                                         ExitCase{"killed_by_term", "kill -TERM $$", -1},
                                         ExitCase{"killed_by_kill", "kill -KILL $$", -1}),
                         vantrel::testing::CaseName());

TEST(ChildRun, ChildrenGetTheDefaultSigpipeBack) {
  std::signal(SIGPIPE, SIG_IGN);
  auto r =
      run_task(runtime::run({"bash",
                             {"bash", "-c", "yes | head -n1 >/dev/null; echo ${PIPESTATUS[0]}"},
                             std::nullopt,
                             std::nullopt}));
  EXPECT_EQ(r.output.out, "141\n") << "yes must die of SIGPIPE, not see a write error";
}

struct LeftBehindCase {
  const char* name;
  const char* script;  // MARK names a file the background process makes last
  const char* out;
  const char* err;
};

class LeftBehind : public testing::TestWithParam<LeftBehindCase> {};

// The answer waits for what a process left in the background writes, and
// that process lives on to its end: closing the pipes early would have killed
// it with SIGPIPE at its next write.
TEST_P(LeftBehind, BothPipesAreReadToTheEndOfWhatABackgroundProcessWrites) {
  const std::string mark =
      testing::TempDir() + "left-behind-" + GetParam().name + "-" + std::to_string(::getpid());
  std::remove(mark.c_str());
  auto r = run_task(runtime::run(sh("MARK='" + mark + "'; " + GetParam().script)));
  EXPECT_FALSE(r.wait_error);
  EXPECT_EQ(r.output.exit_code, 0);
  EXPECT_EQ(r.output.out, GetParam().out);
  EXPECT_EQ(r.output.err, GetParam().err);
  EXPECT_EQ(::access(mark.c_str(), F_OK), 0) << "the background process did not live to its end";
  std::remove(mark.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Pipes, LeftBehind,
    testing::Values(
        LeftBehindCase{"stdout", "(sleep 1; echo late; echo again; : >\"$MARK\") & echo first",
                       "first\nlate\nagain\n", ""},
        LeftBehindCase{"stderr",
                       "(sleep 1; echo late >&2; echo again >&2; : >\"$MARK\") >/dev/null & "
                       "echo first >&2",
                       "", "first\nlate\nagain\n"}),
    vantrel::testing::CaseName());

TEST(ChildRun, ABackgroundProcessWithItsOutputElsewhereDoesNotHoldTheAnswer) {
  auto r = run_task(runtime::run(sh("sleep 60 >/dev/null 2>&1 & echo $!")));
  EXPECT_EQ(r.output.exit_code, 0);
  const pid_t left = std::atoi(r.output.out.c_str());
  ASSERT_GT(left, 0) << r.output.out;
  EXPECT_EQ(::kill(left, 0), 0) << "the answer came only after the background process";
  ::kill(left, SIGKILL);
}

// For a tool whose exit status is the whole answer: nothing it writes is
// kept, and a process it left behind holding its outputs does not hold the run.
TEST(ChildRun, ABlockingRunWithItsOutputOnTheNullDeviceEndsWithTheChild) {
  const std::string left_file =
      testing::TempDir() + "null-output-left-" + std::to_string(::getpid());
  auto r =
      runtime::run_blocking(sh("sleep 60 & echo $! >'" + left_file + "'; echo out; echo err >&2"),
                            runtime::Input::null_device, runtime::Output::null_device);
  std::ifstream left_text(left_file);
  pid_t left = 0;
  left_text >> left;
  std::remove(left_file.c_str());
  ASSERT_GT(left, 0);
  EXPECT_EQ(::kill(left, 0), 0) << "the run ended only after the background process";
  ::kill(left, SIGKILL);
  EXPECT_FALSE(r.spawn_error);
  EXPECT_FALSE(r.wait_error);
  EXPECT_EQ(r.output.exit_code, 0);
  EXPECT_EQ(r.output.out, "");
  EXPECT_EQ(r.output.err, "");
}

std::string marks_folder() {
  const std::string folder = testing::TempDir() + "long-children-" + std::to_string(::getpid());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

bool wait_for_files(const std::string& folder, std::size_t count) {
  for (int i = 0; i < 2000; ++i) {
    auto entries = std::filesystem::directory_iterator(folder);
    if (static_cast<std::size_t>(std::distance(begin(entries), end(entries))) >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// No thread may sit out a child's life waiting for it: 32 long children
// would otherwise hold every thread of the blocking pool, and a quick child,
// a file write or the reaping of a finished child would wait for them.
TEST(ChildRun, LongChildrenLeaveTheRunTimeFreeForAQuickOne) {
  constexpr int kLong = 32;
  const std::string folder = marks_folder();
  std::vector<std::future<runtime::RunResult>> sleepers;
  for (int i = 0; i < kLong; ++i) {
    sleepers.push_back(asio::co_spawn(
        runtime::executor(),
        runtime::run(sh(": >'" + folder + "/" + std::to_string(i) + "'; exec sleep 4")),
        asio::use_future));
  }
  ASSERT_TRUE(wait_for_files(folder, kLong)) << "the long children did not all start";

  const auto start = std::chrono::steady_clock::now();
  auto quick = run_task(runtime::run(sh("echo quick")));
  const auto child_answered = std::chrono::steady_clock::now() - start;
  auto pool_answer = run_task(runtime::on_blocking_pool([] { return 7; }));
  const auto pool_answered = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(quick.output.out, "quick\n");
  EXPECT_EQ(pool_answer, 7);
  EXPECT_LT(child_answered, std::chrono::milliseconds(500)) << "the quick child waited";
  EXPECT_LT(pool_answered, std::chrono::milliseconds(500)) << "the blocking pool was held";

  for (auto& sleeper : sleepers) {
    auto r = sleeper.get();
    EXPECT_FALSE(r.wait_error) << r.wait_error.message();
    EXPECT_EQ(r.output.exit_code, 0);
  }
  siginfo_t info{};
  EXPECT_EQ(::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT), -1)
      << "a child is left, as a zombie or still running: pid " << info.si_pid;
  EXPECT_EQ(errno, ECHILD);
  std::filesystem::remove_all(folder);
}

// With SIGCHLD ignored the system reaps every child itself: the exit status
// is lost, and the run must say so rather than report an exit code.
TEST(ChildRun, AFailedWaitIsAnErrorNotAnExitCode) {
  vantrel::testing::ChildSignalIgnored reaped_by_the_system;
  const std::error_condition no_child = std::errc::no_child_process;
  for (const char* script : {"exit 3", "sleep 0.2; exit 3"}) {
    auto r = run_task(runtime::run(sh(script)));
    EXPECT_TRUE(r.wait_error == no_child) << script << ": " << r.wait_error.message();
    EXPECT_EQ(r.output.exit_code, -1) << script;
    auto blocking = runtime::run_blocking(sh(script));
    EXPECT_TRUE(blocking.wait_error == no_child) << script << ": " << blocking.wait_error.message();
    EXPECT_EQ(blocking.output.exit_code, -1) << script;
  }
}

TEST(ChildRun, StandardInputIsOursUnlessANullDeviceOrAnInputIsAsked) {
  using vantrel::testing::ScopedStdin;
  const std::string ours = "from the application\n";
  {
    ScopedStdin in(ours);
    EXPECT_EQ(run_task(runtime::run(sh("cat"))).output.out, ours) << "a task's child";
  }
  {
    ScopedStdin in(ours);
    EXPECT_EQ(runtime::run_blocking(sh("cat"), runtime::Input::ours).output.out, ours)
        << "Input::ours";
  }
  {
    ScopedStdin in(ours);
    EXPECT_EQ(runtime::run_blocking(sh("cat")).output.out, "") << "a blocking run by default";
    EXPECT_EQ(run_task(runtime::run(sh("cat"), "given")).output.out, "given") << "a given input";
  }
}

TEST(ChildRun, AMissingProgramIsASpawnError) {
  auto r = run_task(runtime::run({"no-such-program-here", {}, std::nullopt, std::nullopt}));
  EXPECT_EQ(r.spawn_error, std::make_error_code(std::errc::no_such_file_or_directory));
  EXPECT_TRUE(
      runtime::run_blocking({"no-such-program-here", {}, std::nullopt, std::nullopt}).spawn_error);
}

TEST(ChildRun, UsesTheGivenEnvironmentAndFolder) {
  runtime::Command cmd = sh("echo \"$ONLY|$HOME|$(pwd)\"");
  cmd.env = std::vector<std::string>{"ONLY=one", "PATH=/usr/bin:/bin"};
  cmd.cwd = "/";
  auto r = runtime::run_blocking(cmd);
  EXPECT_EQ(r.output.out, "one||/\n");
}

TEST(ChildRun, BlockingRunCapturesBothStreams) {
  auto r = runtime::run_blocking(sh("printf out; printf err >&2"));
  EXPECT_EQ(r.output.out, "out");
  EXPECT_EQ(r.output.err, "err");
}

TEST(FindProgram, LooksThroughThePathOfTheEnvironment) {
  runtime::Environment env = std::vector<std::string>{"PATH=/nonexistent:/bin:/usr/bin"};
  auto found = runtime::find_program("sh", env);
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->ends_with("/sh"));
  EXPECT_EQ(runtime::find_program("./relative/tool", env), "./relative/tool");
  EXPECT_FALSE(runtime::find_program("sh", std::vector<std::string>{"PATH=/nonexistent"}));
  EXPECT_FALSE(runtime::find_program("", env));
}

}  // namespace
