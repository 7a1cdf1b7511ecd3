#include "runtime/child_process.hpp"
#include "run_task.hpp"

#include <gtest/gtest.h>

#include <csignal>

namespace {

rt::Command sh(std::string script) {
  return {"sh", {"sh", "-c", std::move(script)}, std::nullopt, std::nullopt};
}

TEST(ChildRun, WritesInputWhileDrainingBothPipes) {
  // cat echoes 10 MB back while we still write: neither side may stall.
  std::string input(10 * 1024 * 1024, 'x');
  auto r = run_task(rt::run(sh("cat; echo done >&2"), input));
  ASSERT_FALSE(r.spawn_error);
  EXPECT_FALSE(r.write_error);
  EXPECT_EQ(r.output.exit_code, 0);
  EXPECT_EQ(r.output.out.size(), input.size());
  EXPECT_EQ(r.output.err, "done\n");
}

TEST(ChildRun, ReportsTheWriteErrorWhenTheChildStopsReading) {
  std::signal(SIGPIPE, SIG_IGN);  // as the application does
  auto r = run_task(rt::run(sh("exit 3"), std::string(4 * 1024 * 1024, 'x')));
  EXPECT_TRUE(r.write_error);
  EXPECT_EQ(r.output.exit_code, 3);
}

struct ExitCase {
  const char* script;
  int exit_code;
};

class ChildExit : public testing::TestWithParam<ExitCase> {};

TEST_P(ChildExit, AnswersTheExitCodeOrMinusOneForASignal) {
  auto r = run_task(rt::run(sh(GetParam().script)));
  ASSERT_FALSE(r.spawn_error);
  EXPECT_EQ(r.output.exit_code, GetParam().exit_code);
  EXPECT_EQ(rt::run_blocking(sh(GetParam().script)).output.exit_code, GetParam().exit_code);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChildExit,
                         testing::Values(ExitCase{"exit 0", 0}, ExitCase{"exit 3", 3},
                                         ExitCase{"exit 255", 255}, ExitCase{"kill -TERM $$", -1},
                                         ExitCase{"kill -KILL $$", -1}));

TEST(ChildRun, ChildrenGetTheDefaultSigpipeBack) {
  std::signal(SIGPIPE, SIG_IGN);
  auto r = run_task(rt::run({"bash",
                             {"bash", "-c", "yes | head -n1 >/dev/null; echo ${PIPESTATUS[0]}"},
                             std::nullopt,
                             std::nullopt}));
  EXPECT_EQ(r.output.out, "141\n") << "yes must die of SIGPIPE, not see a write error";
}

TEST(ChildRun, FinishesWhenABackgroundProcessKeepsTheOutputOpen) {
  auto r = run_task(rt::run(sh("sleep 60 & echo started")));
  EXPECT_EQ(r.output.exit_code, 0);
  EXPECT_EQ(r.output.out, "started\n");
}

TEST(ChildRun, StopsReadingABackgroundProcessThatKeepsStreaming) {
  // The process left behind writes 64 KiB every few milliseconds, some 200 MB
  // over half a minute, and ends once nobody reads: the reading must stop a
  // second after the child, in the middle of the stream.
  constexpr std::size_t kWhole = 3000 * 65536;
  auto r = run_task(
      rt::run(sh("(i=0; while [ $i -lt 3000 ]; do head -c 65536 /dev/zero || exit; sleep 0.01; "
                 "i=$((i+1)); done) & echo started")));
  EXPECT_EQ(r.output.exit_code, 0);
  EXPECT_TRUE(r.output.out.starts_with("started\n"));
  // A loaded machine may let the writer go very slowly, but its first chunk comes.
  EXPECT_GE(r.output.out.size(), 8 + std::size_t{65536}) << "the stream was not read while it ran";
  EXPECT_LT(r.output.out.size(), kWhole / 2) << "the reading went on after the deadline";
}

TEST(ChildRun, AMissingProgramIsASpawnError) {
  auto r = run_task(rt::run({"no-such-program-here", {}, std::nullopt, std::nullopt}));
  EXPECT_EQ(r.spawn_error, std::make_error_code(std::errc::no_such_file_or_directory));
  EXPECT_TRUE(
      rt::run_blocking({"no-such-program-here", {}, std::nullopt, std::nullopt}).spawn_error);
}

TEST(ChildRun, UsesTheGivenEnvironmentAndFolder) {
  rt::Command cmd = sh("echo \"$ONLY|$HOME|$(pwd)\"");
  cmd.env = std::vector<std::string>{"ONLY=one", "PATH=/usr/bin:/bin"};
  cmd.cwd = "/";
  auto r = rt::run_blocking(cmd);
  EXPECT_EQ(r.output.out, "one||/\n");
}

TEST(ChildRun, BlockingRunCapturesBothStreams) {
  auto r = rt::run_blocking(sh("printf out; printf err >&2"));
  EXPECT_EQ(r.output.out, "out");
  EXPECT_EQ(r.output.err, "err");
}

TEST(FindProgram, LooksThroughThePathOfTheEnvironment) {
  rt::Environment env = std::vector<std::string>{"PATH=/nonexistent:/bin:/usr/bin"};
  auto found = rt::find_program("sh", env);
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->ends_with("/sh"));
  EXPECT_EQ(rt::find_program("./relative/tool", env), "./relative/tool");
  EXPECT_FALSE(rt::find_program("sh", std::vector<std::string>{"PATH=/nonexistent"}));
  EXPECT_FALSE(rt::find_program("", env));
}

}  // namespace
