#include "process_search.hpp"

#include "base/unicode_space.hpp"
#include "base/utf8.hpp"
#include "daemon/pid_text.hpp"
#include "lines.hpp"
#include "runtime/child_process.hpp"

#include <string>
#include <vector>

namespace vantrel::daemon {
namespace {

std::vector<std::string> script_paths(const DaemonPlaces& places) {
  std::vector<std::string> paths;
  if (places.data_dir) paths.push_back(base::path_text(*places.data_dir) + "/" + SCRIPT_FILE);
  paths.push_back(base::path_text(places.system_dir) + "/" + SCRIPT_FILE);
  return paths;
}

// pgrep treats the path as a pattern over whole command lines.
runtime::Command search_for(const std::string& script) {
  return {"pgrep", {"pgrep", "-f", script}, std::nullopt, std::nullopt};
}

std::vector<std::uint32_t> pids_found(const runtime::RunResult& found) {
  if (found.spawn_error || found.output.exit_code != 0) return {};
  std::vector<std::uint32_t> pids;
  const std::string listing = base::decode_utf8_lossy(found.output.out);
  for (auto line : split_lines(listing)) {
    if (auto pid = parse_pid(line)) pids.push_back(*pid);
  }
  return pids;
}

// ps reports a bare name on some systems and the executable's path on others.
bool is_node(std::uint32_t pid) {
  auto ps = runtime::run_blocking(
      {"ps", {"ps", "-p", std::to_string(pid), "-o", "comm="}, std::nullopt, std::nullopt});
  if (ps.spawn_error) return false;
  const std::string text = base::decode_utf8_lossy(ps.output.out);
  std::string_view command = base::trim_unicode_space(text);
  const auto slash = command.rfind('/');
  if (slash != std::string_view::npos) command.remove_prefix(slash + 1);
  return command == "node";
}

}  // namespace

std::optional<std::uint32_t> search_process_table(const DaemonPlaces& places) {
  // One script path at a time: a daemon found under the data folder ends the
  // search before the system folder's pgrep is started.
  for (const auto& script : script_paths(places)) {
    for (std::uint32_t pid : pids_found(runtime::run_blocking(search_for(script)))) {
      if (is_node(pid)) return pid;
    }
  }
  return std::nullopt;
}

}  // namespace vantrel::daemon
