#include "daemon/control_client.hpp"
#include "base/unique_fd.hpp"
#include "runtime/child_process.hpp"
#include "runtime/runtime.hpp"
#include "test_support/open_descriptors.hpp"
#include "test_support/run_task.hpp"
#include "test_support/scoped_env.hpp"
#include "test_support/standin_daemon.hpp"
#include "test_support/temp_folder.hpp"

#include "test_support/case_name.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <asio/io_context.hpp>
#include <asio/use_future.hpp>

#include <chrono>
#include <future>
#include <memory>
#include <regex>
#include <thread>

namespace vantrel::daemon {
namespace {

using vantrel::testing::PrintTo;

using Json = nlohmann::json;
using testing::read_file;
using testing::run_task;
using testing::ScopedEnv;
using testing::StandinDaemon;
using testing::TempFolder;

// A socket file whose listener has gone: connecting to it is refused.
void leave_stale_socket(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

class ControlClient : public ::testing::Test {
 protected:
  TempFolder root{"control"};
  DaemonPlaces places{root.path() / "data", root.path() / "config", root.path() / "system"};
  std::filesystem::path log = root.path() / "requests.log";
  ScopedEnv no_override{"VANTREL_CONTROL_SOCKET", std::nullopt};
  // A reply that never comes: the connection stays open and nothing is written.
  const Json silent = {{"write", Json::array()}, {"end", false}};

  // A stand-in in the data folder that answers each connection with the next reply.
  std::unique_ptr<StandinDaemon> serve(const Json& replies, const std::filesystem::path& folder) {
    root.write("replies.json", replies.dump());
    return std::make_unique<StandinDaemon>(
        folder,
        std::vector<std::string>{"STANDIN_REPLIES=" + (root.path() / "replies.json").string(),
                                 "STANDIN_LOG=" + log.string()});
  }
  ControlOutcome ask(std::string action, Json params) {
    return run_task(control_request_in(places, std::move(action), std::move(params)));
  }
};

struct ReplyCase {
  const char* name;
  Json reply;  // one scripted reply of the stand-in (see its knobs)
  bool ok;
  Json result;
  std::string error;  // exact, or a prefix when it ends in "…"
};

class ControlReplies : public ControlClient, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ControlReplies, AnswerAsTheDaemonSentIt) {
  const auto& c = GetParam();
  auto daemon = serve(Json::array({c.reply}), *places.data_dir);
  auto outcome = ask("local_activity", {{"limit", 5}});
  ASSERT_EQ(outcome.ok(), c.ok) << (outcome.ok() ? outcome.value().dump() : outcome.error());
  if (c.ok) {
    EXPECT_EQ(outcome.value(), c.result);
  } else if (c.error.ends_with("…")) {
    const std::string prefix = c.error.substr(0, c.error.size() - std::string("…").size());
    EXPECT_TRUE(outcome.error().starts_with(prefix)) << outcome.error();
  } else {
    EXPECT_EQ(outcome.error(), c.error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControlReplies,
    ::testing::Values(
        ReplyCase{"one_line",
                  {{"write", {"{\"result\":{\"items\":[1,2]}}\n"}}},
                  true,
                  {{"items", {1, 2}}},
                  ""},
        ReplyCase{"split_in_pieces",
                  {{"write", {"{\"res", "ult\":", "\"\xC3\xA9\"}", "\n"}}, {"pause_ms", 40}},
                  true,
                  "\xC3\xA9",
                  ""},
        ReplyCase{"end_of_stream_without_line_feed", {{"write", {"{\"result\":7}"}}}, true, 7, ""},
        ReplyCase{"crlf", {{"write", {"{\"result\":true}\r\n"}}}, true, true, ""},
        ReplyCase{"error_string",
                  {{"write", {"{\"error\":\"agent not found\",\"result\":1}\n"}}},
                  false,
                  nullptr,
                  "agent not found"},
        ReplyCase{
            "null_error", {{"write", {"{\"error\":null,\"result\":\"r\"}\n"}}}, true, "r", ""},
        ReplyCase{
            "number_error", {{"write", {"{\"error\":500,\"result\":\"r\"}\n"}}}, true, "r", ""},
        ReplyCase{"no_result", {{"write", {"{}\n"}}}, true, nullptr, ""},
        // `{"result":1}` and a line feed, then a cut character, in one write.
        ReplyCase{"invalid_utf8_after_line_feed",
                  {{"write", {Json{{"hex", "7b 22 72 65 73 75 6c 74 22 3a 31 7d 0a e2 82"}}}}},
                  false,
                  nullptr,
                  "utf8: incomplete UTF-8 sequence at byte 13"},
        ReplyCase{"closed_without_a_word",
                  {{"write", Json::array()}},
                  false,
                  nullptr,
                  "parse response: …"},
        ReplyCase{"big_reply_in_many_reads",
                  {{"write", {"{\"result\":\"" + std::string(100000, 'x') + "\"}\n"}}},
                  true,
                  std::string(100000, 'x'),
                  ""}),
    testing::CaseName());

TEST_F(ControlClient, ClosedWithoutAWordShowsTheEmptyLine) {
  auto daemon = serve(Json::array({{{"write", Json::array()}}}), *places.data_dir);
  EXPECT_TRUE(ask("quit", nullptr).error().ends_with(" ()"));
}

TEST_F(ControlClient, RequestOnTheWireIsOneSortedLine) {
  auto daemon = serve(Json::array({{{"write", {"{}\n"}}}}), *places.data_dir);
  ASSERT_TRUE(ask("quit", {{"actor", "desktop_tray"}}).ok());
  const std::string wire = read_file(log);
  EXPECT_TRUE(std::regex_match(
      wire,
      std::regex(R"(\{"action":"quit","actor":"desktop_tray","id":"tray_[1-9][0-9]{15}"\}\n)")))
      << wire;
}

TEST_F(ControlClient, EachCallUsesItsOwnConnection) {
  auto daemon = serve(Json::array({{{"echo", true}}}), *places.data_dir);
  std::vector<std::future<ControlOutcome>> calls;
  for (int i = 0; i < 8; ++i) {
    calls.push_back(std::async(std::launch::async, [&, i] {
      return ask("inject_into", {{"text", i}});
    }));
  }
  for (int i = 0; i < 8; ++i) {
    auto outcome = calls[static_cast<std::size_t>(i)].get();
    ASSERT_TRUE(outcome.ok()) << outcome.error();
    EXPECT_EQ(outcome.value()["text"], i);
  }
}

TEST_F(ControlClient, SilentDaemonTimesOutFiveSecondsAfterTheWrite) {
  auto daemon = serve(Json::array({silent}), *places.data_dir);
  const auto start = std::chrono::steady_clock::now();
  auto outcome = ask("resume", {{"actor", "desktop_open"}});
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(outcome.error(), "daemon control: timeout");
  EXPECT_GE(waited, CONTROL_REPLY_TIMEOUT);
  EXPECT_LT(waited, CONTROL_REPLY_TIMEOUT + std::chrono::seconds(3));
}

TEST_F(ControlClient, ADaemonThatKeepsTalkingWithoutEndingItsLineTimesOut) {
  // Seven seconds of pieces, none of them a line feed.
  auto daemon = serve(Json::array({{{"write", std::vector<std::string>(70, std::string(2000, 'x'))},
                                    {"pause_ms", 100}}}),
                      *places.data_dir);
  EXPECT_EQ(ask("status", nullptr).error(), "daemon control: timeout");
}

// Calls waiting side by side share one watch over their deadlines: each one
// still times out on its own, and an answered call in between is not held up.
TEST_F(ControlClient, SilentCallsSideBySideTimeOutEachOnItsOwnDeadline) {
  using Clock = std::chrono::steady_clock;
  struct Timed {
    ControlOutcome outcome;
    Clock::duration waited;
  };
  const auto timed_ask = [this] {
    const auto start = Clock::now();
    auto outcome = ask("resume", nullptr);
    return Timed{std::move(outcome), Clock::now() - start};
  };
  // Declared before the stand-in: should a deadline be lost, stopping the
  // stand-in at the end closes the call's connection and ends it.
  std::future<Timed> first, second;
  auto daemon = serve(Json::array({silent, silent, {{"write", {"{\"result\":\"answered\"}\n"}}}}),
                      *places.data_dir);
  first = std::async(std::launch::async, timed_ask);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  second = std::async(std::launch::async, timed_ask);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  auto answered = ask("status", nullptr);
  ASSERT_TRUE(answered.ok()) << answered.error();
  EXPECT_EQ(answered.value(), "answered");
  for (auto* call : {&first, &second}) {
    ASSERT_EQ(call->wait_for(CONTROL_REPLY_TIMEOUT + std::chrono::seconds(3)),
              std::future_status::ready)
        << "a silent call was never timed out";
    const auto timed = call->get();
    EXPECT_EQ(timed.outcome.error(), "daemon control: timeout");
    EXPECT_GE(timed.waited, CONTROL_REPLY_TIMEOUT);
    EXPECT_LT(timed.waited, CONTROL_REPLY_TIMEOUT + std::chrono::seconds(2));
  }
}

// Holds `token` for as long as the call's frame lives.
asio::awaitable<void> holding([[maybe_unused]] std::shared_ptr<int> token,
                              asio::awaitable<ControlOutcome> call) {
  co_await std::move(call);
}

TEST_F(ControlClient, ARunTimeEndedWhileACallWaitsTakesTheCallWithIt) {
  auto daemon = serve(Json::array({silent}), *places.data_dir);
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> call_alive = token;
  {
    asio::io_context context;
    asio::co_spawn(context,
                   holding(std::move(token), control_request_in(places, "resume", nullptr)),
                   asio::detached);
    // Long enough to be connected and waiting, far short of the deadline.
    context.run_for(std::chrono::milliseconds(500));
    ASSERT_FALSE(call_alive.expired()) << "the call ended before it could wait";
  }
  // The call goes with its run time; the sanitizer builds also catch a timer
  // or socket of it destroyed after the service that ran it.
  EXPECT_TRUE(call_alive.expired()) << "the waiting call outlived its run time";
}

TEST_F(ControlClient, AChildStartedWhileACallWaitsDoesNotInheritItsSocket) {
  auto daemon = serve(Json::array({silent}), *places.data_dir);
  auto waiting = std::async(std::launch::async, [this] { return ask("resume", nullptr); });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // The daemon's launcher, for one, is started while calls may be pending.
  auto child = runtime::run_blocking(testing::open_descriptors_command());
  ASSERT_FALSE(child.spawn_error) << child.spawn_error.message();
  EXPECT_EQ(testing::beyond_standard_streams(testing::read_held_descriptors(child.output.out)), "");
  EXPECT_EQ(waiting.get().error(), "daemon control: timeout");
}

// A daemon busy elsewhere accepts nothing while its hold file exists, and
// its listen queue is one connection long: a call that finds the queue full
// waits for room, as a blocking connect would, rather than failing.
class BusyDaemon : public ControlClient {
 protected:
  std::filesystem::path hold = root.write("hold", "");
  std::unique_ptr<StandinDaemon> daemon = std::make_unique<StandinDaemon>(
      *places.data_dir,
      std::vector<std::string>{
          "STANDIN_BACKLOG=1", "STANDIN_HOLD=" + hold.string(),
          "STANDIN_REPLIES=" + root.write("replies.json", R"([{"echo":true}])").string()});
  std::vector<base::UniqueFd> queued;

  ~BusyDaemon() override { release(); }
  void release() { std::filesystem::remove(hold); }

  // Connects until the system says the queue is full. A system that refuses a
  // connection to a full queue outright leaves nothing to wait for.
  bool fill_the_queue() {
    const std::string path = (*places.data_dir / "control.sock").string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    for (;;) {
      base::UniqueFd fd{::socket(AF_UNIX, SOCK_STREAM, 0)};
      ::fcntl(fd.fd, F_SETFL, O_NONBLOCK);
      if (::connect(fd.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        queued.push_back(std::move(fd));
        continue;
      }
      return errno == EAGAIN;
    }
  }
};

TEST_F(BusyDaemon, ACallThatFindsTheQueueFullIsAnsweredOnceTheDaemonAccepts) {
  if (!fill_the_queue()) GTEST_SKIP() << "this system refuses connections to a full queue";
  auto call = std::async(std::launch::async, [this] { return ask("inject_into", {{"text", 7}}); });
  ASSERT_EQ(call.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
      << "gave up on the full queue: " << call.get().error();
  release();
  queued.clear();
  auto outcome = call.get();
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_EQ(outcome.value()["text"], 7);
}

TEST_F(BusyDaemon, ManyCallsAgainstTheSmallQueueAreAllAnswered) {
  if (!fill_the_queue()) GTEST_SKIP() << "this system refuses connections to a full queue";
  constexpr int calls = 200;
  std::vector<std::future<ControlOutcome>> answers;
  for (int i = 0; i < calls; ++i) {
    answers.push_back(asio::co_spawn(runtime::executor(),
                                     control_request_in(places, "inject_into", {{"text", i}}),
                                     asio::use_future));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  release();
  queued.clear();
  for (int i = 0; i < calls; ++i) {
    auto outcome = answers[static_cast<std::size_t>(i)].get();
    ASSERT_TRUE(outcome.ok()) << "call " << i << ": " << outcome.error();
    EXPECT_EQ(outcome.value()["text"], i);
  }
}

TEST_F(BusyDaemon, ARunTimeEndedWhileACallWaitsForRoomTakesTheCallWithIt) {
  if (!fill_the_queue()) GTEST_SKIP() << "this system refuses connections to a full queue";
  asio::io_context context;
  asio::co_spawn(context, control_request_in(places, "resume", nullptr), asio::detached);
  context.run_for(std::chrono::milliseconds(300));
  // The call's pause and its socket go with the context; the sanitizer build
  // catches anything left behind.
}

TEST_F(ControlClient, NoSocketAnywhere) {
  EXPECT_EQ(ask("resume", nullptr).error(),
            "daemon control socket not found (is Vantrel running?)");
}

TEST_F(ControlClient, StaleSystemSocketWinsOverTheLiveUserOne) {
  auto daemon = serve(Json::array({{{"write", {"{}\n"}}}}), *places.data_dir);
  leave_stale_socket(places.system_dir / "control.sock");
  EXPECT_EQ(ask("resume", nullptr).error(),
            "connect " + (places.system_dir / "control.sock").string() + ": Connection refused");
}

TEST_F(ControlClient, ConfigFolderSocketIsTheLastChoice) {
  auto daemon =
      serve(Json::array({{{"write", {"{\"result\":\"config\"}\n"}}}}), *places.config_dir);
  EXPECT_EQ(ask("resume", nullptr).value(), "config");
}

TEST_F(ControlClient, EnvironmentSocketIsUsedWithoutAnExistenceTest) {
  auto daemon = serve(Json::array({{{"write", {"{}\n"}}}}), *places.data_dir);
  const std::string missing = (root.path() / "elsewhere.sock").string();
  ScopedEnv override("VANTREL_CONTROL_SOCKET", missing);
  EXPECT_EQ(ask("resume", nullptr).error(), "connect " + missing + ": No such file or directory");
}

TEST_F(ControlClient, EnvironmentSocketReachesTheDaemonThere) {
  auto daemon =
      serve(Json::array({{{"write", {"{\"result\":\"env\"}\n"}}}}), root.path() / "custom");
  ScopedEnv override("VANTREL_CONTROL_SOCKET", (root.path() / "custom/control.sock").string());
  EXPECT_EQ(ask("resume", nullptr).value(), "env");
}

TEST_F(ControlClient, EnvironmentSocketThatIsNotUtf8IsIgnored) {
  auto daemon = serve(Json::array({{{"write", {"{\"result\":\"data\"}\n"}}}}), *places.data_dir);
  ScopedEnv override("VANTREL_CONTROL_SOCKET", (root.path() / "\xFF.sock").string());
  EXPECT_EQ(ask("resume", nullptr).value(), "data");
}

TEST_F(ControlClient, UnusableSocketPathsGiveTheConnectError) {
  {
    ScopedEnv empty("VANTREL_CONTROL_SOCKET", "");
    EXPECT_TRUE(ask("resume", nullptr).error().starts_with("connect : "))
        << ask("resume", nullptr).error();
  }
  const std::string too_long = (root.path() / std::string(200, 'a')).string() + ".sock";
  ScopedEnv long_path("VANTREL_CONTROL_SOCKET", too_long);
  EXPECT_EQ(ask("resume", nullptr).error(), "connect " + too_long + ": File name too long");
}

TEST_F(ControlClient, PathWithANulByteIsNotCutShort) {
  // The system sees the path up to the NUL, where a file exists; it must not
  // be taken for the socket.
  root.write("sock", "");
  places.system_dir = root.path() / std::string("sock\0tail", 9);
  auto error = ask("resume", nullptr).error();
  EXPECT_TRUE(error.starts_with("connect " + (root.path() / "sock").string())) << error;
  EXPECT_TRUE(error.ends_with(": Invalid argument")) << error;
}

TEST_F(ControlClient, PublicCallFindsTheSocketUnderHome) {
  ScopedEnv home("HOME", root.path().string());
  auto daemon =
      serve(Json::array({{{"write", {"{\"result\":\"home\"}\n"}}}}), root.path() / ".vantrel");
  auto outcome = run_task(control_request("resume", {{"actor", "desktop_open"}}));
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_EQ(outcome.value(), "home");
}

}  // namespace
}  // namespace vantrel::daemon
