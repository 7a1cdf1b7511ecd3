// Figures for the native commands:
//   1. dispatch overhead of in-place commands (set_pending_count, which only
//      stores a number, and is_installed_check, three status queries): median
//      and p99 of dispatch_command until the answer;
//   2. run_remote_script on a script that prints 100 MB, downloaded from a
//      loopback HTTPS server, against `bash -s >/dev/null` on the same script:
//      the throughput ratio (goal: at least 0.5) and the peak resident memory
//      against the output's size (goal: at most 2.5 times). For scale it also
//      times the plainest capture of the same output into memory (a blocking
//      read loop), which no runner can beat;
//   3. the time run_remote_script takes to answer a quick script (`echo
//      quick`) while N = 0, 4 and 32 long scripts run (goal: flat in N): the
//      median over rounds, each with N freshly started long scripts, which
//      are ended once the quick one has answered;
//   4. the time a quick script download takes to answer while N = 0, 4 and
//      32 slow ones wait for their response head (goal: flat in N): the
//      median over rounds, each with N freshly started slow downloads, whose
//      requests have all reached the server (or 2 s have passed) before the
//      quick one is asked for.
// Run: build/default/bench/commands/commands_bench [dispatches] [runs] [rounds]

#include "latency_stats.hpp"
#include "test_support/commands/command_app.hpp"
#include "test_support/https_server.hpp"
#include "test_support/run_task.hpp"
#include "test_support/scoped_env.hpp"
#include "test_support/temp_folder.hpp"

#include <commands/dispatch.hpp>
#include <commands/download/script_download.hpp>
#include <commands/user_script.hpp>
#include <runtime/child_process.hpp>

#include <asio/co_spawn.hpp>
#include <asio/use_future.hpp>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

namespace vantrel::commands::bench {
namespace {

using Clock = std::chrono::steady_clock;
using daemon::bench::summarize;
using download::fetch_script;
using download::FetchOptions;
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
  auto app = testing::command_app();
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
  testing::TempFolder folder{"commands-bench"};
  const auto file = folder.write("print.sh", script);
  testing::HttpsServer server(json{{"/print.sh", {{"body", script}}}});
  testing::ScopedEnv base_url{"VANTREL_BASE_URL", server.origin()};

  const double rss_before = peak_rss_mb();
  std::vector<double> ours, bash_alone, plain_capture;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    auto answer = testing::run_task(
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
    runtime::run_blocking(
        runtime::Command{"bash", {"bash", "-c", line}, std::nullopt, std::nullopt});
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

// The pids that the long scripts wrote into folder, once count have.
std::vector<pid_t> started_pids(const std::filesystem::path& folder, std::size_t count) {
  std::vector<pid_t> pids;
  for (int tries = 0; tries < 3000 && pids.size() < count; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    pids.clear();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      pids.push_back(std::atoi(entry.path().filename().c_str()));
  }
  return pids;
}

// One round: N long scripts run (each sleeps until it is ended), then one
// quick script is timed from its call to its answer.
double quick_answer_among(std::size_t long_ones, const testing::HttpsServer& server,
                          const std::filesystem::path& pids_folder) {
  std::filesystem::remove_all(pids_folder);
  std::filesystem::create_directories(pids_folder);
  std::vector<std::future<Answer>> long_runs;
  for (std::size_t i = 0; i < long_ones; ++i) {
    long_runs.push_back(asio::co_spawn(
        runtime::executor(), run_remote_script(RunScriptArgs{"/long.sh", {}}, {server.ca_file()}),
        asio::use_future));
  }
  const auto pids = started_pids(pids_folder, long_ones);
  if (pids.size() < long_ones) {
    std::fprintf(stderr, "the long scripts did not all start\n");
    std::exit(1);
  }
  const auto start = Clock::now();
  auto quick = testing::run_task(
      run_remote_script(RunScriptArgs{"/quick.sh", {}}, FetchOptions{server.ca_file()}));
  const double seconds = seconds_of(Clock::now() - start);
  if (!quick.ok() || quick.value()["stdout"] != "quick\n") {
    std::fprintf(stderr, "the quick script did not answer its output\n");
    std::exit(1);
  }
  for (pid_t pid : pids) ::kill(pid, SIGTERM);
  for (auto& run : long_runs) run.get();
  return seconds;
}

void bench_quick_among_long(int rounds) {
  testing::TempFolder folder{"commands-bench-long"};
  const auto pids_folder = folder.path() / "pids";
  // exec: the pid written is the sleeping process that the round ends.
  const std::string long_script = "echo > '" + pids_folder.string() + "'/$$; exec sleep 600\n";
  testing::HttpsServer server(
      json{{"/long.sh", {{"body", long_script}}}, {"/quick.sh", {{"body", "echo quick\n"}}}});
  testing::ScopedEnv base_url{"VANTREL_BASE_URL", server.origin()};
  for (std::size_t long_ones : std::initializer_list<std::size_t>{0, 4, 32}) {
    std::vector<double> samples;
    for (int i = 0; i < rounds; ++i)
      samples.push_back(quick_answer_among(long_ones, server, pids_folder));
    const double slowest = *std::max_element(samples.begin(), samples.end());
    std::printf("quick script while %2zu long ones run: median %7.1f ms, slowest %7.1f ms\n",
                long_ones, 1000 * median(samples), 1000 * slowest);
  }
}

// One round: N slow downloads are asked for, and once their requests have
// reached the server a quick one is timed from its call to its answer.
double quick_download_among(std::size_t slow_ones, const testing::HttpsServer& server) {
  const std::size_t asked_before = server.requests().size();
  std::vector<std::future<base::Outcome<std::string>>> slow;
  for (std::size_t i = 0; i < slow_ones; ++i) {
    slow.push_back(asio::co_spawn(runtime::executor(),
                                  fetch_script("/slow.sh", FetchOptions{server.ca_file()}),
                                  asio::use_future));
  }
  const auto settle_limit = Clock::now() + std::chrono::seconds(2);
  while (server.requests().size() < asked_before + slow_ones && Clock::now() < settle_limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const auto start = Clock::now();
  auto quick = testing::run_task(fetch_script("/quick.sh", FetchOptions{server.ca_file()}));
  const double seconds = seconds_of(Clock::now() - start);
  if (!quick.ok() || quick.value() != "echo quick\n") {
    std::fprintf(stderr, "the quick download did not answer its script\n");
    std::exit(1);
  }
  for (auto& download : slow) {
    if (!download.get().ok()) {
      std::fprintf(stderr, "a slow download failed\n");
      std::exit(1);
    }
  }
  return seconds;
}

void bench_quick_download_among_slow(int rounds) {
  testing::HttpsServer server(json{{"/slow.sh", {{"body", "echo slow\n"}, {"delayMs", 3000}}},
                                   {"/quick.sh", {{"body", "echo quick\n"}}}});
  testing::ScopedEnv base_url{"VANTREL_BASE_URL", server.origin()};
  for (std::size_t slow_ones : std::initializer_list<std::size_t>{0, 4, 32}) {
    std::vector<double> samples;
    for (int i = 0; i < rounds; ++i) samples.push_back(quick_download_among(slow_ones, server));
    const double slowest = *std::max_element(samples.begin(), samples.end());
    std::printf("quick download while %2zu slow ones wait: median %7.1f ms, slowest %7.1f ms\n",
                slow_ones, 1000 * median(samples), 1000 * slowest);
  }
}

}  // namespace
}  // namespace vantrel::commands::bench

int main(int argc, char** argv) {
  ::signal(SIGPIPE, SIG_IGN);
  const int dispatches = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 9;
  vantrel::commands::bench::bench_quick_among_long(rounds);
  vantrel::commands::bench::bench_quick_download_among_slow(rounds);
  vantrel::commands::bench::bench_script(runs);
  vantrel::commands::bench::bench_dispatch(dispatches);
}
