#include "test_support/fixtures.hpp"

#include <cstdlib>

namespace vantrel::testing {

std::filesystem::path fixtures_dir() {
  return VANTREL_FIXTURES_DIR;
}
std::filesystem::path fixture_bin() {
  return fixtures_dir() / "bin";
}
std::filesystem::path recording_tools_dir() {
  return fixtures_dir() / "recording-tools";
}
std::filesystem::path standin_daemon_script() {
  return fixtures_dir() / "standin-daemon" / "daemon.js";
}
std::filesystem::path shell_stand_ins_dir() {
  return VANTREL_SHELL_STAND_INS_DIR;
}
std::string node_program() {
  return VANTREL_NODE;
}

std::string path_with_fixture_bin() {
  const char* path = std::getenv("PATH");
  return fixture_bin().string() + ":" + (path ? path : "/usr/bin:/bin");
}

}  // namespace vantrel::testing
