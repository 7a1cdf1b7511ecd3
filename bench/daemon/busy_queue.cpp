// 1,000 concurrent relay calls (by default) against the Node.js stand-in
// daemon with a short listen queue: how many are answered, how many fail and
// with which texts, and how long the answers take. Three rounds, each with a
// fresh stand-in: Node.js's own queue of 511, a queue of 1, and a queue of 1
// while the daemon accepts nothing for its first 500 ms.
// Run: build/default/bench/daemon/busy_queue [calls]

#include "daemon/control_client.hpp"
#include "latency_stats.hpp"
#include "test_support/standin_daemon.hpp"
#include "test_support/temp_folder.hpp"

#include <nlohmann/json.hpp>
#include <runtime/runtime.hpp>

#include <asio/co_spawn.hpp>
#include <asio/use_future.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace vantrel::daemon::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Round {
  const char* what;
  int backlog;
  std::chrono::milliseconds hold;
};

struct Timed {
  ControlOutcome outcome;
  Clock::duration took;
};

asio::awaitable<Timed> one_call(DaemonPlaces places, int n, Clock::time_point start) {
  nlohmann::json params = nlohmann::json::object();
  params["text"] = n;
  auto outcome = co_await control_request_in(places, "inject_into", std::move(params));
  co_return Timed{std::move(outcome), Clock::now() - start};
}

// The socket's path is the same in every error text of a round.
std::string without(std::string text, const std::string& path) {
  if (const auto at = text.find(path); at != std::string::npos) text.replace(at, path.size(), "…");
  return text;
}

void run_round(const Round& round, int calls) {
  testing::TempFolder root{"busy-queue-bench"};
  DaemonPlaces places{root.path() / "data", root.path() / "config", root.path() / "system"};
  const auto hold = root.write("hold", "");
  if (round.hold.count() == 0) std::filesystem::remove(hold);
  testing::StandinDaemon daemon(
      *places.data_dir,
      {"STANDIN_BACKLOG=" + std::to_string(round.backlog), "STANDIN_HOLD=" + hold.string(),
       "STANDIN_REPLIES=" + root.write("replies.json", R"([{"echo":true}])").string()});

  const std::string socket = (*places.data_dir / "control.sock").string();
  const auto start = Clock::now();
  std::vector<std::future<Timed>> answers;
  for (int i = 0; i < calls; ++i) {
    answers.push_back(
        asio::co_spawn(runtime::executor(), one_call(places, i, start), asio::use_future));
  }
  std::this_thread::sleep_for(round.hold);
  std::filesystem::remove(hold);

  int answered = 0;
  std::map<std::string, int> failures;
  std::vector<std::chrono::nanoseconds> took;
  for (auto& answer : answers) {
    auto timed = answer.get();
    took.push_back(timed.took);
    if (timed.outcome.ok()) {
      ++answered;
    } else {
      ++failures[without(timed.outcome.error(), socket)];
    }
  }
  const auto stats = summarize(took);
  std::printf("%-40s %4d of %d answered, last after %7.1f ms, median %7.1f ms, p99 %7.1f ms\n",
              round.what, answered, calls,
              std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
              stats.median_us / 1000.0, stats.p99_us / 1000.0);
  for (const auto& [text, count] : failures)
    std::printf("    %5d failed: %s\n", count, text.c_str());
}

}  // namespace
}  // namespace vantrel::daemon::bench

int main(int argc, char** argv) {
  using namespace std::chrono_literals;
  using vantrel::daemon::bench::Round;
  const int calls = argc > 1 ? std::atoi(argv[1]) : 1000;
  runtime::executor();  // the run time's threads are up before the first round
  for (const Round& round :
       {Round{"queue of 511 (Node.js's default)", 511, 0ms}, Round{"queue of 1", 1, 0ms},
        Round{"queue of 1, nothing accepted for 500 ms", 1, 500ms}}) {
    vantrel::daemon::bench::run_round(round, calls);
  }
  return 0;
}
