#include "spawn.hpp"

#include "base/unique_fd.hpp"
#include "child_descriptors.hpp"
#include "runtime/program_lookup.hpp"
#include "spawn_chdir.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace runtime::detail {
namespace {

std::vector<char*> pointers_to(std::vector<std::string>& texts) {
  std::vector<char*> ptrs;
  ptrs.reserve(texts.size() + 1);
  for (auto& t : texts) ptrs.push_back(t.data());
  ptrs.push_back(nullptr);
  return ptrs;
}

// The application ignores SIGPIPE; ignored signals survive exec, so each
// child gets the default dispositions and an empty signal mask back. Answers
// the spawn flags that make these apply.
short reset_signals(posix_spawnattr_t& attr) {
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigset_t empty;
  sigemptyset(&empty);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &empty);
  return POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
}

// The spawn's file actions and attributes, released when the spawn is done.
struct SpawnSettings {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  SpawnSettings() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
  }
  ~SpawnSettings() {
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;
};

int prepare(SpawnSettings& settings, const Command& cmd, const ChildStreams& streams) {
  short flags = reset_signals(settings.attr);
  int rc = keep_only_standard_streams(settings.actions, flags, streams);
  if (rc == 0 && cmd.cwd) rc = add_chdir(settings.actions, cmd.cwd->c_str());
  if (rc == 0) rc = posix_spawnattr_setflags(&settings.attr, flags);
  return rc;
}

}  // namespace

std::error_code spawn_child(const Command& cmd, const ChildStreams& streams, pid_t& pid) {
  auto program = find_program(cmd.program, cmd.env);
  if (!program) return std::make_error_code(std::errc::no_such_file_or_directory);

  std::vector<std::string> argv =
      cmd.argv.empty() ? std::vector<std::string>{cmd.program} : cmd.argv;
  std::vector<std::string> env = cmd.env.value_or(std::vector<std::string>{});
  auto argv_ptrs = pointers_to(argv);
  auto env_ptrs = pointers_to(env);

  SpawnSettings settings;
  int rc = prepare(settings, cmd, streams);
  if (rc == 0) {
    rc = ::posix_spawn(&pid, program->c_str(), &settings.actions, &settings.attr, argv_ptrs.data(),
                       cmd.env ? env_ptrs.data() : environ);
  }
  return rc == 0 ? std::error_code{} : std::error_code{rc, std::system_category()};
}

int exit_code_of(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int wait_exit_code(pid_t pid, std::error_code& failure) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      failure = {errno, std::system_category()};
      return -1;
    }
  }
  return exit_code_of(status);
}

Reaped reap_if_ended(pid_t pid) {
  int status = 0;
  for (;;) {
    const pid_t got = ::waitpid(pid, &status, WNOHANG);
    if (got == pid) return {true, exit_code_of(status), {}};
    if (got == 0) return {};
    if (errno != EINTR) return {false, -1, {errno, std::system_category()}};
  }
}

void reap_in_background(pid_t pid) {
  // A waiting thread costs nothing while it sleeps.
  std::thread([pid] {
    std::error_code ignored;
    wait_exit_code(pid, ignored);
  }).detach();
}

}  // namespace runtime::detail

namespace runtime {

namespace {

std::error_code spawn_and_reap(const Command& cmd, const detail::ChildStreams& streams) {
  pid_t pid = 0;
  if (auto ec = detail::spawn_child(cmd, streams, pid)) return ec;
  detail::reap_in_background(pid);
  return {};
}

}  // namespace

std::error_code spawn_detached(const Command& cmd) {
  return spawn_and_reap(cmd, {});
}

std::error_code spawn_detached_quiet(const Command& cmd) {
  const base::UniqueFd null_file{::open("/dev/null", O_RDWR | O_CLOEXEC)};
  if (null_file.fd < 0) return {errno, std::system_category()};
  return spawn_and_reap(cmd, {null_file.fd, null_file.fd, null_file.fd});
}

}  // namespace runtime
