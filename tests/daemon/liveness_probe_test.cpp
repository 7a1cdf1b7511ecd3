#include "daemon/liveness_probe.hpp"
#include "base/small_file.hpp"
#include "daemon/pid_text.hpp"
#include "runtime/child_process.hpp"
#include "test_support/scoped_env.hpp"
#include "test_support/scoped_stdin.hpp"
#include "test_support/standin_daemon.hpp"
#include "test_support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>

namespace vantrel::daemon {
namespace {

using testing::ScopedEnv;
using testing::StandinDaemon;
using testing::TempFolder;

// A pid that named a process a moment ago and no longer does.
std::uint32_t dead_pid() {
  auto run = runtime::run_blocking({"sh", {"sh", "-c", "echo $$"}, {}, {}});
  return *parse_pid(run.output.out);
}

class LivenessProbe : public ::testing::Test {
 protected:
  TempFolder root{"probe"};
  DaemonPlaces places{root.path() / "data", root.path() / "config", root.path() / "system"};
  const std::filesystem::path data = *places.data_dir;
  const std::filesystem::path config = *places.config_dir;

  // Node.js under a longer command name, which ps reports as that name.
  std::string node_named_node_helper() const {
    const auto longer_name = root.path() / "bin" / "node-helper";
    std::filesystem::create_directories(longer_name.parent_path());
    std::filesystem::create_symlink(testing::node_program(), longer_name);
    return longer_name.string();
  }
};

TEST_F(LivenessProbe, LiveDaemonFoundByItsPidFileUnderHome) {
  ScopedEnv home("HOME", root.path().string());
  StandinDaemon daemon(root.path() / ".vantrel");
  root.write(".vantrel/connect_info.json", R"({"url":"https://app.vantrel.ai/connect/XY"})");
  auto status = probe_daemon();
  EXPECT_TRUE(status.alive);
  EXPECT_EQ(status.pid, static_cast<std::uint32_t>(daemon.pid()));
  EXPECT_EQ(status.connect_url, "https://app.vantrel.ai/connect/XY");
  EXPECT_EQ(status.version_hash, std::nullopt);
}

TEST_F(LivenessProbe, WithoutPidFileTheProcessSearchFindsNodeRunningTheScript) {
  StandinDaemon daemon(data, {"STANDIN_NO_PID=1"});
  auto status = probe_daemon_in(places);
  EXPECT_TRUE(status.alive);
  EXPECT_EQ(status.pid, static_cast<std::uint32_t>(daemon.pid()));
}

TEST_F(LivenessProbe, ProcessSearchAlsoLooksForTheSystemScript) {
  StandinDaemon daemon(places.system_dir, {"STANDIN_NO_PID=1"});
  EXPECT_EQ(probe_daemon_in(places).pid, static_cast<std::uint32_t>(daemon.pid()));
}

TEST_F(LivenessProbe, ScriptRunByAnotherProgramNameIsNotTheDaemon) {
  StandinDaemon impostor(data, {"STANDIN_NO_PID=1"}, node_named_node_helper());
  auto status = probe_daemon_in(places);
  EXPECT_FALSE(status.alive);
  EXPECT_EQ(status.pid, std::nullopt);
}

TEST_F(LivenessProbe, StalePidFileInDataFolderHidesTheConfigFolderOne) {
  root.write("data/daemon.pid", std::to_string(dead_pid()) + "\n");
  root.write("config/daemon.pid", std::to_string(::getpid()) + "\n");
  EXPECT_FALSE(probe_daemon_in(places).alive) << "the config folder's file must not be read";
}

TEST_F(LivenessProbe, StalePidFileThenProcessSearchDecides) {
  root.write("data/daemon.pid", std::to_string(dead_pid()));
  StandinDaemon daemon(data, {"STANDIN_NO_PID=1"});
  EXPECT_EQ(probe_daemon_in(places).pid, static_cast<std::uint32_t>(daemon.pid()));
}

TEST_F(LivenessProbe, UnusableDataPidFileFallsThroughToTheConfigFolder) {
  root.write("config/daemon.pid", " +" + std::to_string(::getpid()) + " \n");
  for (std::string content : {std::string(), std::string("abc"),
                              std::string("\xFF"
                                          "12"),
                              std::string(5'000'000, '7')}) {
    root.write("data/daemon.pid", content);
    auto status = probe_daemon_in(places);
    EXPECT_TRUE(status.alive) << "data pid file: " << content.substr(0, 20);
    EXPECT_EQ(status.pid, static_cast<std::uint32_t>(::getpid()));
  }
}

TEST_F(LivenessProbe, PidFileThatIsAFifoIsPassedOverWithoutWaiting) {
  root.write("config/daemon.pid", std::to_string(::getpid()));
  root.make_dir("data");
  ASSERT_EQ(::mkfifo((data / "daemon.pid").c_str(), 0600), 0);
  EXPECT_EQ(probe_daemon_in(places).pid, static_cast<std::uint32_t>(::getpid()));
}

// A pid file past the size limit is corrupt, not the daemon's, even when its
// text would still parse: it is passed over unread, like an unreadable one.
TEST_F(LivenessProbe, PidFileLargerThanTheLimitFallsThroughToTheConfigFolder) {
  StandinDaemon other(root.path() / "other", {"STANDIN_NO_PID=1"});
  root.write("data/daemon.pid",
             std::to_string(other.pid()) + std::string(base::SMALL_FILE_LIMIT, ' '));
  root.write("config/daemon.pid", std::to_string(::getpid()));
  auto status = probe_daemon_in(places);
  EXPECT_TRUE(status.alive);
  EXPECT_EQ(status.pid, static_cast<std::uint32_t>(::getpid()));
}

TEST_F(LivenessProbe, StoppedDaemonStillReportsTheConnectUrl) {
  StandinDaemon daemon(data);
  root.write("config/connect_info.json", R"({"url":"u"})");
  daemon.stop();
  root.write("data/daemon.pid", std::to_string(dead_pid()));
  auto status = probe_daemon_in(places);
  EXPECT_FALSE(status.alive);
  EXPECT_EQ(status.pid, std::nullopt);
  EXPECT_EQ(status.connect_url, "u");
}

// Stand-ins for the three tools record the line each read on its standard
// input: kill reads the application's, pgrep and ps the null device. The
// stale pid sends the probe on to the process search, which finds 4242.
TEST_F(LivenessProbe, OnlyKillReadsTheApplicationsStandardInput) {
  const auto seen = root.path() / "seen";
  for (const char* tool : {"kill", "pgrep", "ps"}) {
    root.write(std::string("bin/") + tool, R"~(#!/bin/sh
line=; read -r line
printf '%s|' "$line" >>")~" + seen.string() + R"~(.$(basename "$0")"
case $(basename "$0") in
  kill) exit 1 ;;
  pgrep) echo 4242 ;;
  ps) echo node ;;
esac
)~");
    std::filesystem::permissions(root.path() / "bin" / tool, std::filesystem::perms::owner_all);
  }
  ScopedEnv path("PATH", (root.path() / "bin").string() + ":/usr/bin:/bin");
  root.write("data/daemon.pid", "77");
  testing::ScopedStdin in("typed\nmore\n");
  EXPECT_EQ(probe_daemon_in(places).pid, 4242u);
  EXPECT_EQ(testing::read_file(seen.string() + ".kill"), "typed|");
  const std::string pgrep_lines = testing::read_file(seen.string() + ".pgrep");
  EXPECT_TRUE(pgrep_lines == "|" || pgrep_lines == "||") << pgrep_lines;
  EXPECT_EQ(testing::read_file(seen.string() + ".ps"), "|");
}

// Only kill's exit status counts: its standard output and error are the null
// device, so a process it leaves behind holding them cannot keep the probe
// waiting. Here that process lives until the test lets it go.
TEST_F(LivenessProbe, KillsOutputGoesToTheNullDeviceAndCannotHoldTheProbe) {
  const auto seen = root.path() / "kill-streams";
  const auto release = root.path() / "release";
  root.write("bin/kill",
             "#!/bin/sh\n"
             "out=other; [ -p /dev/fd/1 ] && out=pipe; [ -c /dev/fd/1 ] && out=device\n"
             "err=other; [ -p /dev/fd/2 ] && err=pipe; [ -c /dev/fd/2 ] && err=device\n"
             "echo \"$out $err\" >'" +
                 seen.string() +
                 "'\n"
                 "(while [ ! -e '" +
                 release.string() +
                 "' ]; do sleep 0.05; done) &\n"
                 "echo 'kill: a word on standard output'\n");
  std::filesystem::permissions(root.path() / "bin/kill", std::filesystem::perms::owner_all);
  ScopedEnv path("PATH", (root.path() / "bin").string() + ":/usr/bin:/bin");
  root.write("data/daemon.pid", std::to_string(::getpid()));
  auto probe = std::async(std::launch::async, [this] { return probe_daemon_in(places); });
  const bool answered = probe.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  root.write("release", "");
  EXPECT_TRUE(answered) << "the probe waited for what kill left behind";
  EXPECT_EQ(probe.get().pid, static_cast<std::uint32_t>(::getpid()));
  EXPECT_EQ(testing::read_file(seen), "device device\n");
}

TEST_F(LivenessProbe, NothingAnywhereIsNotAlive) {
  auto status = probe_daemon_in(places);
  EXPECT_FALSE(status.alive);
  EXPECT_EQ(status.connect_url, std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(data)) << "the probe creates nothing";
}

// The process search with pgrep and ps on PATH recording their calls in order.
class ProcessSearchOrder : public LivenessProbe {
 protected:
  std::filesystem::path log = root.path() / "tool-calls.log";
  ScopedEnv path{"PATH", testing::recording_tools_dir().string() + ":" + std::getenv("PATH")};
  ScopedEnv record{"TOOL_CALLS_LOG", log.string()};

  static std::string pgrep_of(const std::filesystem::path& folder) {
    return "pgrep\t-f\t" + (folder / "daemon.js").string() + "\n";
  }
  static std::string ps_of(pid_t pid) { return "ps\t-p\t" + std::to_string(pid) + "\t-o\tcomm=\n"; }
  std::string calls() const { return testing::read_file(log); }
};

TEST_F(ProcessSearchOrder, DaemonUnderTheDataFolderEndsTheSearchBeforeTheSystemFolder) {
  StandinDaemon daemon(data, {"STANDIN_NO_PID=1"});
  EXPECT_EQ(probe_daemon_in(places).pid, static_cast<std::uint32_t>(daemon.pid()));
  EXPECT_EQ(calls(), pgrep_of(data) + ps_of(daemon.pid()));
}

TEST_F(ProcessSearchOrder, OnePathsFindingsAreCheckedBeforeTheNextPathIsSearched) {
  StandinDaemon impostor(data, {"STANDIN_NO_PID=1"}, node_named_node_helper());
  StandinDaemon daemon(places.system_dir, {"STANDIN_NO_PID=1"});
  EXPECT_EQ(probe_daemon_in(places).pid, static_cast<std::uint32_t>(daemon.pid()));
  EXPECT_EQ(calls(), pgrep_of(data) + ps_of(impostor.pid()) + pgrep_of(places.system_dir) +
                         ps_of(daemon.pid()));
}

// `kill -0 0` asks about our own process group and `kill -0 4294967295`
// about every process: both succeed, yet neither names a daemon.
class PidThatNamesNoSingleProcess : public LivenessProbe,
                                    public ::testing::WithParamInterface<std::string> {};

TEST_P(PidThatNamesNoSingleProcess, IsNotTakenForALiveDaemon) {
  root.write("data/daemon.pid", GetParam());
  EXPECT_FALSE(probe_daemon_in(places).alive);
}

INSTANTIATE_TEST_SUITE_P(Table, PidThatNamesNoSingleProcess,
                         ::testing::Values("0", "4294967295", "2147483648"));

}  // namespace
}  // namespace vantrel::daemon
