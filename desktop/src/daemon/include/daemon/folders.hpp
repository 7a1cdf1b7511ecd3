#pragma once
// Where the daemon lives. Every answer is looked up afresh on each call (the
// environment and the disk may change while the application runs), nothing is
// created, and nothing here fails: a missing answer is nullopt.

#include <filesystem>
#include <optional>

namespace vantrel::daemon {

inline constexpr const char* SYSTEM_DIR = "/var/vantrel";
// Under the home folder: the data folder, which also holds the application's
// own trace line and pause marker, and the configuration folder.
inline constexpr const char* DATA_DIR_NAME = ".vantrel";
inline constexpr const char* CONFIG_DIR_NAME = ".config/vantrel";
inline constexpr const char* USER_LAUNCH_AGENT_PLIST =
    "Library/LaunchAgents/com.vantrel.daemon.plist";
inline constexpr const char* LAUNCHER_PATH = ".local/bin/vantrel";  // under the home folder

// The daemon's files, by name.
inline constexpr const char* PID_FILE = "daemon.pid";
inline constexpr const char* SCRIPT_FILE = "daemon.js";
inline constexpr const char* CONNECT_INFO_FILE = "connect_info.json";
inline constexpr const char* CONTROL_SOCKET_FILE = "control.sock";
inline constexpr const char* LOG_FILE = "daemon.log";
inline constexpr const char* BOOT_LOG_FILE = ".boot-daemon.log";
// The application's own files in the data folder.
inline constexpr const char* SETUP_TRACE_FILE = ".setup-trace.log";
inline constexpr const char* PAUSE_MARKER_FILE = "paused.flag";

// base::home_dir() joined with DATA_DIR_NAME / CONFIG_DIR_NAME.
std::optional<std::filesystem::path> data_dir();
std::optional<std::filesystem::path> config_dir();

// The folders in which the daemon's files are looked for. The application
// uses daemon_places(); tests point them into a temporary folder.
struct DaemonPlaces {
  std::optional<std::filesystem::path> data_dir;
  std::optional<std::filesystem::path> config_dir;
  std::filesystem::path system_dir = SYSTEM_DIR;
};
DaemonPlaces daemon_places();

}  // namespace vantrel::daemon
