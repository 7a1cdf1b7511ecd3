#pragma once
// A temporary HOME for one test: the daemon's data folder, the stand-in
// daemon (tests/fixtures) run from it, a stand-in launcher, and PATH with the
// stand-in tools in front (launchctl, osascript, clear, tail, and recording
// wrappers of kill and pgrep). Every stand-in's record is readable here.

#include "test_support/scoped_env.hpp"
#include "test_support/standin_daemon.hpp"
#include "test_support/temp_folder.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::testing {

class DaemonHome {
 public:
  explicit DaemonHome(std::string_view name_hint = "status-bar");
  ~DaemonHome();

  const std::filesystem::path& home() const { return folder_.path(); }
  std::filesystem::path data_dir() const { return home() / ".vantrel"; }
  std::filesystem::path write(const std::filesystem::path& relative,
                              std::string_view content) const {
    return folder_.write(relative, content);
  }

  // The daemon's script in the data folder makes it installed.
  void install();
  void uninstall();
  // $HOME/.local/bin/vantrel; with restarts, each call starts the daemon again.
  void add_launcher(bool restarts_daemon = false);
  // The user's launch agent, so the launch job is handled without a prompt.
  void add_launch_agent();

  // Starts the stand-in daemon in the data folder (which installs it).
  void start_daemon();
  // Ends the daemon as a crash would: its pid file stays behind.
  void kill_daemon();
  // Waits until a daemon started by the launcher answers on its pid file.
  bool wait_for_restarted_daemon() const;

  // What the stand-ins saw, in order.
  std::vector<nlohmann::json> daemon_requests() const;
  std::vector<std::string> launcher_calls() const;
  std::vector<std::string> launchctl_calls() const;  // arguments joined by tabs
  std::vector<std::string> osascript_sources() const;
  std::vector<std::string> probe_tool_calls() const;
  std::vector<std::string> tail_arguments() const;
  std::filesystem::path tail_log() const { return home() / "tail.args"; }

 private:
  TempFolder folder_;
  ScopedEnv home_env_, path_env_, socket_env_, base_url_env_;
  ScopedEnv launchctl_log_, osascript_log_, probe_log_, tail_log_, node_env_;
  std::unique_ptr<StandinDaemon> daemon_;
};

// The lines of a file (without their line feeds); empty when it is missing.
std::vector<std::string> file_lines(const std::filesystem::path& path);

}  // namespace vantrel::testing
