#pragma once
// Where the daemon lives and where the service is. Every answer is looked up
// afresh on each call (the environment and the disk may change while the
// application runs), nothing is created, and nothing here fails: a missing
// answer is nullopt.

#include <filesystem>
#include <optional>
#include <string>

namespace vantrel::daemon {

inline constexpr const char* SYSTEM_DIR = "/var/vantrel";
// Under the home folder: the data folder, which also holds the application's
// own trace line and pause marker, and the configuration folder.
inline constexpr const char* DATA_DIR_NAME = ".vantrel";
inline constexpr const char* CONFIG_DIR_NAME = ".config/vantrel";
inline constexpr const char* LAUNCH_JOB_LABEL = "com.vantrel.daemon";
inline constexpr const char* SYSTEM_LAUNCH_DAEMON_PLIST =
    "/Library/LaunchDaemons/com.vantrel.daemon.plist";
inline constexpr const char* USER_LAUNCH_AGENT_PLIST =
    "Library/LaunchAgents/com.vantrel.daemon.plist";
inline constexpr const char* LAUNCHER_PATH = ".local/bin/vantrel";  // under the home folder
inline constexpr const char* BUILT_IN_BASE_URL = "https://app.vantrel.ai";

// The daemon's files, by name.
inline constexpr const char* PID_FILE = "daemon.pid";
inline constexpr const char* SCRIPT_FILE = "daemon.js";
inline constexpr const char* CONNECT_INFO_FILE = "connect_info.json";
inline constexpr const char* CONTROL_SOCKET_FILE = "control.sock";
inline constexpr const char* LOG_FILE = "daemon.log";
inline constexpr const char* BOOT_LOG_FILE = ".boot-daemon.log";

// HOME when set and not empty (raw bytes, unchanged), else the home field of
// the real user's account entry; nullopt when neither gives a folder.
std::optional<std::filesystem::path> home_dir();
// home_dir() joined with DATA_DIR_NAME / CONFIG_DIR_NAME.
std::optional<std::filesystem::path> data_dir();
std::optional<std::filesystem::path> config_dir();

// The service's web origin, without a trailing "/": VANTREL_BASE_URL when it
// is set and valid UTF-8 (unchanged, even empty), else BUILT_IN_BASE_URL.
std::string base_url();

// The folders in which the daemon's files are looked for. The application
// uses daemon_places(); tests point them into a temporary folder.
struct DaemonPlaces {
  std::optional<std::filesystem::path> data_dir;
  std::optional<std::filesystem::path> config_dir;
  std::filesystem::path system_dir = SYSTEM_DIR;
};
DaemonPlaces daemon_places();

// A path exists when its status can be read with symbolic links followed:
// an entry of any kind counts; a dangling link does not.
bool path_exists(const std::filesystem::path& path);

}  // namespace vantrel::daemon
