#pragma once
// The Node.js stand-in daemon (tests/fixtures/standin-daemon/daemon.js),
// copied into a folder and run from there as `node <folder>/daemon.js`, so a
// process search by script path finds it. Stopped when this object goes.

#include "test_support/fixtures.hpp"

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vantrel::testing {

class StandinDaemon {
 public:
  // env: extra "NAME=value" entries (the STANDIN_* knobs of the script).
  // program: the Node.js executable; another name for it tests the name check.
  explicit StandinDaemon(const std::filesystem::path& folder, std::vector<std::string> env = {},
                         std::string program = node_program());
  ~StandinDaemon();
  StandinDaemon(const StandinDaemon&) = delete;
  StandinDaemon& operator=(const StandinDaemon&) = delete;

  pid_t pid() const { return pid_; }
  // Stops it now and waits until its process is gone.
  void stop();

 private:
  pid_t pid_ = 0;
};

}  // namespace vantrel::testing
