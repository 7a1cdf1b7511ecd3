#include "test_support/daemon_home.hpp"

#include "test_support/fixtures.hpp"
#include "test_support/waiting.hpp"

#include <signal.h>

#include <chrono>
#include <sstream>

namespace vantrel::testing {
namespace {

using namespace std::chrono_literals;

std::string path_with_stand_ins() {
  return shell_stand_ins_dir().string() + ":" + path_with_fixture_bin();
}

std::optional<pid_t> pid_in(const std::filesystem::path& pid_file) {
  const std::string text = read_file(pid_file);
  if (text.empty()) return std::nullopt;
  return static_cast<pid_t>(std::stol(text));
}

}  // namespace

std::vector<std::string> file_lines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(read_file(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

DaemonHome::DaemonHome(std::string_view name_hint)
    : folder_(name_hint),
      home_env_("HOME", folder_.path().string()),
      path_env_("PATH", path_with_stand_ins()),
      socket_env_("VANTREL_CONTROL_SOCKET", std::nullopt),
      base_url_env_("VANTREL_BASE_URL", std::nullopt),
      launchctl_log_("LAUNCHCTL_LOG", (folder_.path() / "launchctl.calls").string()),
      osascript_log_("OSASCRIPT_LOG", (folder_.path() / "osascript.calls").string()),
      probe_log_("PROBE_LOG", (folder_.path() / "probe.calls").string()),
      tail_log_("TAIL_LOG", (folder_.path() / "tail.args").string()),
      node_env_("LAUNCHER_STARTS_DAEMON", std::nullopt) {
  folder_.make_dir(".vantrel");
}

DaemonHome::~DaemonHome() {
  daemon_.reset();
  // A daemon the launcher started is nobody's child: end it by its pid file.
  if (auto pid = pid_in(data_dir() / "daemon.pid"); pid && ::kill(*pid, 0) == 0)
    ::kill(*pid, SIGTERM);
}

void DaemonHome::install() {
  write(".vantrel/daemon.js", read_file(standin_daemon_script()));
}

void DaemonHome::uninstall() {
  std::filesystem::remove(data_dir() / "daemon.js");
}

void DaemonHome::add_launcher(bool restarts_daemon) {
  const auto launcher = write(".local/bin/vantrel", read_file(shell_stand_ins_dir() / "launcher"));
  std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
  if (restarts_daemon) ::setenv("LAUNCHER_STARTS_DAEMON", node_program().c_str(), 1);
}

void DaemonHome::add_launch_agent() {
  write("Library/LaunchAgents/com.vantrel.daemon.plist", "<plist/>\n");
}

void DaemonHome::start_daemon() {
  daemon_ = std::make_unique<StandinDaemon>(
      data_dir(), std::vector<std::string>{"STANDIN_LOG=" + (home() / "daemon.requests").string()});
}

void DaemonHome::kill_daemon() {
  if (!daemon_) return;
  const pid_t pid = daemon_->pid();
  ::kill(pid, SIGKILL);
  eventually([pid] { return ::kill(pid, 0) != 0; }, 5000ms);
  daemon_.reset();
}

bool DaemonHome::wait_for_restarted_daemon() const {
  return eventually(
      [this] {
        auto pid = pid_in(data_dir() / "daemon.pid");
        return pid && ::kill(*pid, 0) == 0 && std::filesystem::exists(data_dir() / "control.sock");
      },
      15000ms);
}

std::vector<nlohmann::json> DaemonHome::daemon_requests() const {
  std::vector<nlohmann::json> requests;
  for (const auto& line : file_lines(home() / "daemon.requests"))
    requests.push_back(nlohmann::json::parse(line));
  return requests;
}

std::vector<std::string> DaemonHome::launcher_calls() const {
  return file_lines(home() / "launcher.calls");
}
std::vector<std::string> DaemonHome::launchctl_calls() const {
  return file_lines(home() / "launchctl.calls");
}
std::vector<std::string> DaemonHome::probe_tool_calls() const {
  return file_lines(home() / "probe.calls");
}
std::vector<std::string> DaemonHome::tail_arguments() const {
  return file_lines(tail_log());
}

std::vector<std::string> DaemonHome::osascript_sources() const {
  std::vector<std::string> sources;
  std::istringstream in(read_file(home() / "osascript.calls"));
  // A record counts once its NUL has arrived: the stand-in may still be writing the last one.
  for (std::string source; std::getline(in, source, '\0') && !in.eof();) sources.push_back(source);
  return sources;
}

}  // namespace vantrel::testing
