// What a child holds of this process: its three standard streams and nothing
// else, however the run time started it and whatever else is open here
// meanwhile. The child itself says what it holds (open_descriptors), so the
// check means the same where there is no /proc.

#include "runtime/child_process.hpp"
#include "test_support/open_descriptors.hpp"
#include "test_support/run_task.hpp"
#include "test_support/scoped_stdin.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using vantrel::testing::beyond_standard_streams;
using vantrel::testing::HeldDescriptors;
using vantrel::testing::open_descriptors_command;
using vantrel::testing::read_held_descriptors;
using vantrel::testing::run_task;
using vantrel::testing::ScopedStdin;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

runtime::Command sh(std::string script) {
  return {"sh", {"sh", "-c", std::move(script)}, std::nullopt, std::nullopt};
}

std::string read_whole(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The report a detached child leaves in its file, once it is there.
std::string detached_report(std::error_code (*spawn)(const runtime::Command&),
                            const fs::path& file) {
  if (spawn(open_descriptors_command(file))) return {};
  for (int i = 0; i < 1000 && !fs::exists(file); ++i) std::this_thread::sleep_for(10ms);
  return read_whole(file);
}

// While a case runs, this process holds what a busy application holds: a
// pending task's child with its input still being written (its three pipes
// and the watch of its end), and a pipe opened without close-on-exec, as a
// library may leave one.
class BusyProcess : public testing::Test {
 protected:
  void SetUp() override {
    std::signal(SIGPIPE, SIG_IGN);  // as the application does: the input's writer sees EPIPE
    ASSERT_EQ(::pipe(unmarked_), 0);
    // More input than a pipe takes, to a child that never reads it: the
    // write stays pending, so the input pipe stays open.
    pending_ =
        asio::co_spawn(runtime::executor(),
                       runtime::run(sh("echo $$ >'" + pid_file_.string() + "'; exec sleep 60"),
                                    std::string(4 << 20, 'x')),
                       asio::use_future);
    for (int i = 0; i < 1000 && read_whole(pid_file_).empty(); ++i)
      std::this_thread::sleep_for(10ms);
    pending_pid_ = std::atoi(read_whole(pid_file_).c_str());
    ASSERT_GT(pending_pid_, 0) << "the pending child did not start";
  }

  void TearDown() override {
    if (pending_pid_ > 0) ::kill(pending_pid_, SIGKILL);
    if (pending_.valid()) pending_.wait();
    ::close(unmarked_[0]);
    ::close(unmarked_[1]);
    fs::remove(pid_file_);
  }

  const fs::path folder_ = testing::TempDir();
  const fs::path pid_file_ = folder_ / ("pending-child-" + std::to_string(::getpid()));
  int unmarked_[2] = {-1, -1};
  std::future<runtime::RunResult> pending_;
  pid_t pending_pid_ = 0;
};

// Each way of starting a child, with what its standard streams are: "*" for
// one of ours whose kind depends on how the tests were started.
struct StartCase {
  const char* name;
  std::function<std::string(const fs::path& report_file)> start;
  const char* in;
  const char* out;
  const char* err;
};

void PrintTo(const StartCase& start, std::ostream* out) {
  *out << start.name;
}

class ChildStart : public BusyProcess, public testing::WithParamInterface<StartCase> {};

TEST_P(ChildStart, HoldsItsThreeStandardStreamsAndNothingElse) {
  ScopedStdin ours("standard input of the tests\n");  // a pipe, so ours is known
  const fs::path report_file =
      folder_ / (std::string("report-") + GetParam().name + "-" + std::to_string(::getpid()));
  fs::remove(report_file);
  const HeldDescriptors held = read_held_descriptors(GetParam().start(report_file));
  fs::remove(report_file);

  const char* expected[3] = {GetParam().in, GetParam().out, GetParam().err};
  for (int fd = 0; fd < 3; ++fd) {
    ASSERT_TRUE(held.contains(fd)) << "standard stream " << fd << " is missing";
    if (std::string(expected[fd]) != "*") EXPECT_EQ(held.at(fd), expected[fd]) << "stream " << fd;
  }
  EXPECT_EQ(beyond_standard_streams(held), "") << "the child holds more of this process";
}

std::string task_output(std::optional<std::string> input) {
  return run_task(runtime::run(open_descriptors_command(), std::move(input))).output.out;
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, ChildStart,
    testing::Values(
        StartCase{"task_with_input", [](const fs::path&) { return task_output("input"); }, "pipe",
                  "pipe", "pipe"},
        StartCase{"task_reading_ours", [](const fs::path&) { return task_output(std::nullopt); },
                  "pipe", "pipe", "pipe"},
        StartCase{"blocking_run",
                  [](const fs::path&) {
                    return runtime::run_blocking(open_descriptors_command()).output.out;
                  },
                  "null", "pipe", "pipe"},
        StartCase{"blocking_run_reading_ours",
                  [](const fs::path&) {
                    return runtime::run_blocking(open_descriptors_command(), runtime::Input::ours)
                        .output.out;
                  },
                  "pipe", "pipe", "pipe"},
        StartCase{"blocking_run_output_discarded",
                  [](const fs::path& file) {
                    runtime::run_blocking(open_descriptors_command(file),
                                          runtime::Input::null_device,
                                          runtime::Output::null_device);
                    return read_whole(file);
                  },
                  "null", "null", "null"},
        StartCase{
            "detached",
            [](const fs::path& file) { return detached_report(runtime::spawn_detached, file); },
            "pipe", "*", "*"},
        StartCase{"detached_quiet",
                  [](const fs::path& file) {
                    return detached_report(runtime::spawn_detached_quiet, file);
                  },
                  "null", "null", "null"}),
    [](const auto& info) { return std::string(info.param.name); });

// Other threads make pipes all the time (each start of a child makes three;
// one whose program is missing makes them and closes them at once). Where a
// pipe is marked close-on-exec only after it is made, a child spawned in
// between would hold it and keep the other run waiting for that child.
TEST(ChildDescriptors, AChildStartedWhileOtherThreadsMakePipesHoldsNoneOfThem) {
  constexpr int kMakers = 4;
  constexpr int kChildren = 300;
  std::atomic<bool> stop{false};
  std::vector<std::thread> makers;
  for (int i = 0; i < kMakers; ++i) {
    makers.emplace_back([&stop] {
      while (!stop) runtime::run_blocking({"no-such-program-here", {}, std::nullopt, std::nullopt});
    });
  }
  int holding = 0;
  std::string first;
  for (int i = 0; i < kChildren; ++i) {
    const auto extra = beyond_standard_streams(
        read_held_descriptors(runtime::run_blocking(open_descriptors_command()).output.out));
    if (extra.empty()) continue;
    ++holding;
    if (first.empty()) first = extra;
  }
  stop = true;
  for (auto& maker : makers) maker.join();
  EXPECT_EQ(holding, 0) << holding << " of " << kChildren << " children held more, first:\n"
                        << first;
}

}  // namespace
