#pragma once
// Where the shared test fixtures are.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vantrel::daemon::testing {

inline std::filesystem::path fixtures_dir() {
  return VANTREL_FIXTURES_DIR;
}
inline std::filesystem::path fixture_bin() {
  return fixtures_dir() / "bin";
}
// pgrep and ps stand-ins that record each call and then run the real tool.
inline std::filesystem::path recording_tools_dir() {
  return fixtures_dir() / "recording-tools";
}
inline std::filesystem::path standin_daemon_script() {
  return fixtures_dir() / "standin-daemon" / "daemon.js";
}
inline std::string node_program() {
  return VANTREL_NODE;
}

// PATH with the launchctl and osascript stand-ins in front.
inline std::string path_with_fixture_bin() {
  const char* path = std::getenv("PATH");
  return fixture_bin().string() + ":" + (path ? path : "/usr/bin:/bin");
}

}  // namespace vantrel::daemon::testing
