#pragma once
// Where the shared test fixtures are.

#include <filesystem>
#include <string>

namespace vantrel::testing {

std::filesystem::path fixtures_dir();
std::filesystem::path fixture_bin();
// pgrep and ps stand-ins that record each call and then run the real tool.
std::filesystem::path recording_tools_dir();
std::filesystem::path standin_daemon_script();
// The shell tests' stand-ins: the launcher, clear, tail, and recording
// wrappers of kill and pgrep.
std::filesystem::path shell_stand_ins_dir();
std::string node_program();

// PATH with the launchctl and osascript stand-ins in front.
std::string path_with_fixture_bin();

}  // namespace vantrel::testing
