#include "daemon/liveness_probe.hpp"

#include "base/small_file.hpp"
#include "daemon/connect_info.hpp"
#include "daemon/pid_text.hpp"
#include "process_search.hpp"
#include "runtime/child_process.hpp"

#include <limits>
#include <string>

namespace vantrel::daemon {
namespace {

// The first pid file that holds a number ends the search, good or stale.
std::optional<std::uint32_t> pid_from_files(const DaemonPlaces& places) {
  for (const auto& folder : {places.data_dir, places.config_dir}) {
    if (!folder) continue;
    auto text = base::read_utf8_file(*folder / PID_FILE);
    if (!text) continue;
    if (auto pid = parse_pid(*text)) return pid;
  }
  return std::nullopt;
}

// kill -0 with 0 asks about our own process group, and a value past the
// largest pid wraps to -1, every process: both would "succeed" without
// naming the daemon, so such a number is left to the process search.
bool names_one_process(std::uint32_t pid) {
  return pid > 0 && pid <= static_cast<std::uint32_t>(std::numeric_limits<pid_t>::max());
}

// Only kill's exit status counts. Its output goes to the null device, so a
// process that a kill on PATH left behind cannot hold the probe by its pipes.
bool signal_reaches(std::uint32_t pid) {
  auto kill = runtime::run_blocking(
      {"kill", {"kill", "-0", std::to_string(pid)}, std::nullopt, std::nullopt},
      runtime::Input::ours, runtime::Output::null_device);
  return !kill.spawn_error && kill.output.exit_code == 0;
}

std::optional<std::uint32_t> live_pid(const DaemonPlaces& places) {
  auto pid = pid_from_files(places);
  if (pid && names_one_process(*pid) && signal_reaches(*pid)) return pid;
  return search_process_table(places);
}

}  // namespace

DaemonStatus probe_daemon_in(const DaemonPlaces& places) {
  DaemonStatus status;
  status.pid = live_pid(places);
  status.alive = status.pid.has_value();
  status.connect_url = read_connect_url_in(places);
  return status;
}

DaemonStatus probe_daemon() {
  return probe_daemon_in(daemon_places());
}

}  // namespace vantrel::daemon
