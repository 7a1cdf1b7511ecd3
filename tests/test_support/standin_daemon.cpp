#include "test_support/standin_daemon.hpp"

#include "runtime/child_process.hpp"
#include "test_support/fixtures.hpp"
#include "test_support/temp_folder.hpp"
#include "test_support/waiting.hpp"

#include <signal.h>

#include <chrono>
#include <stdexcept>

extern char** environ;

namespace vantrel::testing {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> our_environment_and(std::vector<std::string> extra) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry) env.emplace_back(*entry);
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

}  // namespace

StandinDaemon::StandinDaemon(const std::filesystem::path& folder, std::vector<std::string> env,
                             std::string program) {
  std::filesystem::create_directories(folder);
  const auto script = folder / "daemon.js";
  std::filesystem::copy_file(standin_daemon_script(), script,
                             std::filesystem::copy_options::overwrite_existing);
  const auto ready = folder / "standin.ready";
  std::filesystem::remove(ready);
  env.push_back("STANDIN_READY=" + ready.string());
  runtime::Command node{program, {program, script.string()}, our_environment_and(env), {}};
  if (auto ec = runtime::spawn_detached(node))
    throw std::runtime_error("start node: " + ec.message());
  if (!eventually([&] { return !read_file(ready).empty(); }, 15000ms)) {
    throw std::runtime_error("the stand-in daemon did not get ready in " + folder.string());
  }
  pid_ = static_cast<pid_t>(std::stol(read_file(ready)));
}

void StandinDaemon::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  // The run time reaps it; once reaped, the pid no longer answers.
  eventually([this] { return ::kill(pid_, 0) != 0; }, 5000ms);
  pid_ = 0;
}

StandinDaemon::~StandinDaemon() {
  stop();
}

}  // namespace vantrel::testing
