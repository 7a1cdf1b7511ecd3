#include "commands/admin_script.hpp"

#include "admin_script_file.hpp"
#include "script_environment.hpp"

#include <base/home_dir.hpp>
#include <core/base_url.hpp>
#include <daemon/command_runners.hpp>

#include <runtime/blocking.hpp>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vantrel::commands {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> user_name() {
  const char* user = std::getenv("USER");
  if (user == nullptr) return std::nullopt;
  return std::string(user);
}

asio::awaitable<base::Outcome<fs::path>> write_script_file(std::string contents,
                                                           std::function<std::uint64_t()> clock) {
  try {
    co_return co_await runtime::on_blocking_pool(
        [&] { return create_admin_script_file(admin_temp_folder(), contents, clock); });
  } catch (...) {
    co_return base::Fail{"write script: background task failed"};
  }
}

asio::awaitable<void> remove_script_file(fs::path path) {
  try {
    co_await runtime::on_blocking_pool([&] {
      std::error_code ignored;
      fs::remove(path, ignored);
    });
  } catch (...) {
    // Removal failures are not reported.
  }
}

std::string admin_statement(const fs::path& script_file) {
  auto home = base::home_dir();
  std::string prefix = admin_env_prefix(admin_path_entries(home), base_url(), user_name(), home);
  return daemon::admin_applescript(admin_script_command(prefix, script_file));
}

// Everything between writing the file and removing it.
asio::awaitable<Answer> run_script_file(const fs::path& script_file) {
  struct stat status {};
  if (::stat(script_file.c_str(), &status) != 0) co_return base::Fail{std::strerror(errno)};
  // osascript reads the application's standard input.
  auto run = co_await daemon::run_osascript(admin_statement(script_file));
  if (!run.ok()) co_return base::Fail{run.error()};
  co_return daemon::script_run_output_json(std::move(run).value());
}

}  // namespace

asio::awaitable<Answer> run_remote_script_admin(RunScriptArgs args, AdminScriptSeams seams) {
  auto script = co_await download::fetch_script(std::move(args.url), std::move(seams.fetch));
  if (!script.ok()) co_return base::Fail{script.error()};
  if (auto refused = refused_entry(args.env, "write script", header_carries))
    co_return base::Fail{*refused};
  auto file = co_await write_script_file(script_env_header(args.env) + script.value(),
                                         std::move(seams.clock));
  if (!file.ok()) co_return base::Fail{file.error()};
  std::exception_ptr failure;
  Answer answer = base::Fail{""};
  try {
    answer = co_await run_script_file(file.value());
  } catch (...) {
    failure = std::current_exception();
  }
  co_await remove_script_file(file.value());
  if (failure) std::rethrow_exception(failure);
  co_return answer;
}

}  // namespace vantrel::commands
