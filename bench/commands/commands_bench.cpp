// Figures for the native commands:
//   1. dispatch overhead of in-place commands (set_pending_count, which only
//      stores a number, and is_installed_check, three status queries): median
//      and p99 of dispatch_command until the answer;
//   2. run_remote_script on a script that prints 100 MB, downloaded from a
//      loopback HTTPS server, against `bash -s >/dev/null` on the same script:
//      the throughput ratio (goal: at least 0.5) and the peak resident memory
//      against the output's size (goal: at most 2.5 times). For scale it also
//      times the plainest capture of the same output into memory (a blocking
//      read loop), which no runner can beat.
// Run: build/default/bench/commands/commands_bench [dispatches] [runs]

#include "latency_stats.hpp"
#include "support/fake_app.hpp"
#include "support/https_server.hpp"
#include "support/run_task.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

#include <commands/dispatch.hpp>
#include <commands/user_script.hpp>
#include <runtime/child_process.hpp>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vantrel::commands::bench {
namespace {

using Clock = std::chrono::steady_clock;
using daemon::bench::summarize;
using nlohmann::json;

constexpr std::size_t kOutputBytes = 100'000'000;

std::chrono::nanoseconds time_dispatch(const std::shared_ptr<testing::FakeApp>& app,
                                       const std::string& command, json payload) {
  webshell::Responder responder([](bool, json) {});
  webshell::InvokeCall call{command, std::move(payload), "main", "main", app, responder};
  const auto start = Clock::now();
  dispatch_command(std::move(call));
  return Clock::now() - start;
}

void bench_dispatch(int count) {
  auto app = std::make_shared<testing::FakeApp>();
  for (const char* command : {"set_pending_count", "is_installed_check"}) {
    std::vector<std::chrono::nanoseconds> samples;
    for (int i = 0; i < count; ++i)
      samples.push_back(time_dispatch(app, command, json{{"count", i}}));
    auto s = summarize(std::move(samples));
    std::printf("dispatch %-22s median %8.2f us   p99 %8.2f us\n", command, s.median_us, s.p99_us);
  }
}

double seconds_of(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double peak_rss_mb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void bench_script(int runs) {
  const std::string script =
      "yes 'the quick brown fox jumps over the lazy dog 0123456789' | head -c " +
      std::to_string(kOutputBytes) + "\n";
  daemon::testing::TempFolder folder{"commands-bench"};
  const auto file = folder.write("print.sh", script);
  testing::HttpsServer server(json{{"/print.sh", {{"body", script}}}});
  daemon::testing::ScopedEnv base_url{"VANTREL_BASE_URL", server.origin()};

  const double rss_before = peak_rss_mb();
  std::vector<double> ours, bash_alone, plain_capture;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    auto answer = daemon::testing::run_task(
        run_remote_script(RunScriptArgs{"/print.sh", {}}, FetchOptions{server.ca_file()}));
    ours.push_back(seconds_of(Clock::now() - start));
    if (!answer.ok() ||
        answer.value()["stdout"].get_ref<const std::string&>().size() != kOutputBytes) {
      std::fprintf(stderr, "run_remote_script did not return the whole output\n");
      std::exit(1);
    }
  }
  // Ours alone so far: the comparisons below hold their own copies.
  const double rss = peak_rss_mb();
  const auto time_bash = [](const std::string& line) {
    const auto start = Clock::now();
    rt::run_blocking(rt::Command{"bash", {"bash", "-c", line}, std::nullopt, std::nullopt});
    return seconds_of(Clock::now() - start);
  };
  for (int i = 0; i < runs; ++i) {
    bash_alone.push_back(time_bash("bash -s >/dev/null < '" + file.string() + "'"));
    plain_capture.push_back(time_bash("bash -s < '" + file.string() + "'"));
  }
  const double ratio = median(bash_alone) / median(ours);
  const double output_mb = static_cast<double>(kOutputBytes) / (1024.0 * 1024.0);
  std::printf(
      "run_remote_script, %zu MB of output: median %.3f s; bash -s >/dev/null: median %.3f s\n",
      kOutputBytes / 1'000'000, median(ours), median(bash_alone));
  std::printf("throughput ratio (bash alone / ours): %.2f   (goal >= 0.5)\n", ratio);
  std::printf("plain blocking capture into memory: median %.3f s (ratio %.2f)\n",
              median(plain_capture), median(bash_alone) / median(plain_capture));
  std::printf("peak RSS %.1f MB (%.1f MB before the runs) = %.2f x the output   (goal <= 2.5)\n",
              rss, rss_before, rss / output_mb);
}

}  // namespace
}  // namespace vantrel::commands::bench

int main(int argc, char** argv) {
  ::signal(SIGPIPE, SIG_IGN);
  const int dispatches = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  vantrel::commands::bench::bench_script(runs);
  vantrel::commands::bench::bench_dispatch(dispatches);
}
