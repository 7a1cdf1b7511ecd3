// Resident memory around a burst of relay calls to a daemon that talks
// without ending its line: 1,000 concurrent control requests (by default),
// each reading what the stand-in sends (400 KB by default, no line feed)
// until the 5-second reply deadline. Prints the resident set before the
// burst, at its peak, when the last call has been answered and 10 s later.
// Run: build/default/bench/daemon/burst_memory [calls] [kilobytes per reply]

#include "daemon/control_client.hpp"
#include "test_support/standin_daemon.hpp"
#include "test_support/temp_folder.hpp"

#include <nlohmann/json.hpp>
#include <runtime/runtime.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace vantrel::daemon::bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double resident_mib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return 0;
}

asio::awaitable<void> one_call(DaemonPlaces places, std::atomic<int>* timeouts,
                               std::atomic<int>* answered) {
  nlohmann::json params = nlohmann::json::object();
  params["limit"] = 50;
  auto outcome = co_await control_request_in(places, "local_activity", std::move(params));
  if (!outcome.ok() && outcome.error() == "daemon control: timeout") ++*timeouts;
  ++*answered;
}

}  // namespace
}  // namespace vantrel::daemon::bench

int main(int argc, char** argv) {
  using namespace vantrel::daemon;
  using namespace vantrel::daemon::bench;
  const int calls = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int kilobytes = argc > 2 ? std::atoi(argv[2]) : 400;

  vantrel::testing::TempFolder root{"burst-bench"};
  const nlohmann::json replies = {
      {{"write", {std::string(static_cast<std::size_t>(kilobytes) * 1000, 'x')}}, {"end", false}}};
  const auto file = root.write("replies.json", replies.dump());
  DaemonPlaces places{root.path() / "data", root.path() / "config", root.path() / "system"};
  vantrel::testing::StandinDaemon daemon(*places.data_dir, {"STANDIN_REPLIES=" + file.string()});
  runtime::executor();  // the run time's threads count in the figure before
  std::this_thread::sleep_for(500ms);

  const double before = resident_mib();
  std::atomic<int> timeouts{0}, answered{0};
  const auto start = Clock::now();
  for (int i = 0; i < calls; ++i) runtime::spawn(one_call(places, &timeouts, &answered));
  double peak = before;
  while (answered < calls) {
    std::this_thread::sleep_for(50ms);
    peak = std::max(peak, resident_mib());
  }
  const double burst_s = std::chrono::duration<double>(Clock::now() - start).count();
  const double at_end = resident_mib();
  std::this_thread::sleep_for(10s);
  const double later = resident_mib();

  std::printf("%d calls, %d KB each: %d timed out, last answer after %.2f s\n", calls, kilobytes,
              timeouts.load(), burst_s);
  std::printf("resident MiB: before %.1f, peak %.1f, at the last answer %.1f, 10 s later %.1f\n",
              before, peak, at_end, later);
  return 0;
}
