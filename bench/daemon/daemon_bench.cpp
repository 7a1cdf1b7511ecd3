// Figures for daemon control against the Node.js stand-in daemon:
//   1. probe_daemon with a live pid file: median and p99 latency over 1,000
//      probes, and its CPU cost (ours and the tools') per hour at one probe
//      every 5 seconds, as the watcher runs it;
//   2. control_request round trip against a raw Unix-socket round trip to the
//      same stand-in, and their ratio (goal: at most 1.5).
// Run: build/default/bench/daemon/daemon_bench [probes] [round_trips]

#include "daemon/control_client.hpp"
#include "daemon/control_protocol.hpp"
#include "daemon/liveness_probe.hpp"
#include "latency_stats.hpp"
#include "raw_round_trip.hpp"
#include "test_support/run_task.hpp"
#include "test_support/standin_daemon.hpp"
#include "test_support/temp_folder.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vantrel::daemon::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kProbesPerHour = 3600.0 / 5.0;

template <class Step>
std::vector<std::chrono::nanoseconds> time_each(int count, Step step) {
  std::vector<std::chrono::nanoseconds> samples;
  samples.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto start = Clock::now();
    step();
    samples.push_back(Clock::now() - start);
  }
  return samples;
}

void print(const char* what, const LatencyStats& s) {
  std::printf("%-34s median %8.1f us   p99 %8.1f us   mean %8.1f us\n", what, s.median_us, s.p99_us,
              s.mean_us);
}

void bench_probe(const DaemonPlaces& places, int probes) {
  time_each(20, [&] { (void)probe_daemon_in(places); });  // warm the caches
  const auto cpu_before = cpu_time_with_children();
  const auto samples = time_each(probes, [&] {
    if (!probe_daemon_in(places).alive) std::fputs("probe missed the live daemon\n", stderr);
  });
  const auto cpu = cpu_time_with_children() - cpu_before;
  print("probe_daemon (live pid file)", summarize(samples));
  const double cpu_ms_per_probe = static_cast<double>(cpu.count()) / 1000.0 / probes;
  std::printf(
      "%-34s %.3f ms per probe, %.2f s per hour at one probe every 5 s (%.4f%% of one core)\n",
      "probe CPU (ours + kill)", cpu_ms_per_probe, cpu_ms_per_probe * kProbesPerHour / 1000.0,
      cpu_ms_per_probe * kProbesPerHour / 3600.0 / 10.0);
}

struct RoundTrips {
  std::vector<std::chrono::nanoseconds> client, raw;
};

// The callers are tasks on the run time, so the requests are timed from
// inside one task; each is paired with a raw exchange right after it, so that
// both see the same load of the machine.
asio::awaitable<RoundTrips> time_round_trips(DaemonPlaces places, int count) {
  const auto socket = *places.data_dir / "control.sock";
  const std::string request = control_request_line("status", nullptr, control_request_id());
  RoundTrips times;
  for (int i = 0; i < count; ++i) {
    auto start = Clock::now();
    auto outcome = co_await control_request_in(places, "status", nullptr);
    times.client.push_back(Clock::now() - start);
    if (!outcome.ok()) std::fprintf(stderr, "control_request: %s\n", outcome.error().c_str());
    start = Clock::now();
    const bool answered = !raw_round_trip(socket, request).empty();
    times.raw.push_back(Clock::now() - start);
    if (!answered) std::fputs("raw round trip failed\n", stderr);
  }
  co_return times;
}

// Each pair was timed back to back, so its ratio is free of the machine's
// drifting load; the median of those ratios is the figure to read.
double median_pair_ratio(const RoundTrips& times) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < times.client.size(); ++i) {
    ratios.push_back(static_cast<double>(times.client[i].count()) /
                     static_cast<double>(times.raw[i].count()));
  }
  std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2),
                   ratios.end());
  return ratios[ratios.size() / 2];
}

void bench_round_trips(const DaemonPlaces& places, int round_trips) {
  testing::run_task(time_round_trips(places, 50));
  const auto times = testing::run_task(time_round_trips(places, round_trips));
  const auto client = summarize(times.client);
  const auto raw = summarize(times.raw);
  print("control_request round trip", client);
  print("raw Unix-socket round trip", raw);
  std::printf("%-34s %.2f (median of pair ratios), %.2f (ratio of medians); goal <= 1.5\n",
              "ratio control_request / raw", median_pair_ratio(times),
              client.median_us / raw.median_us);
}

}  // namespace
}  // namespace vantrel::daemon::bench

int main(int argc, char** argv) {
  using namespace vantrel::daemon;
  const int probes = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int round_trips = argc > 2 ? std::atoi(argv[2]) : 1000;
  vantrel::testing::TempFolder root{"daemon-bench"};
  DaemonPlaces places{root.path() / "data", root.path() / "config", root.path() / "system"};
  vantrel::testing::StandinDaemon daemon(*places.data_dir);
  bench::bench_probe(places, probes);
  bench::bench_round_trips(places, round_trips);
  return 0;
}
