#include "commands/script_paths.hpp"

#include <base/path_exists.hpp>
#include <base/utf8.hpp>
#include <daemon/macos_tools.hpp>

#include <algorithm>
#include <system_error>

namespace vantrel::commands {

namespace fs = std::filesystem;

namespace {

bool has_element(std::string_view path_list, std::string_view folder) {
  std::size_t start = 0;
  for (;;) {
    std::size_t end = path_list.find(':', start);
    if (path_list.substr(start, end - start) == folder) return true;
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

bool holds_node(const fs::path& folder) {
  return base::path_exists(folder / "node");
}

}  // namespace

std::vector<fs::path> find_node_bin_dirs(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // A failure to read the next entry ends the listing; what came before stands.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code type_ec;
    if (it->symlink_status(type_ec).type() != fs::file_type::directory) continue;
    fs::path candidate = it->path() / "bin";
    if (holds_node(candidate)) found.push_back(std::move(candidate));
  }
  return found;
}

std::optional<std::string> nvm_bin_dir(const fs::path& home) {
  auto candidates = find_node_bin_dirs(home / ".nvm/versions/node");
  if (candidates.empty()) return std::nullopt;
  return base::path_text(*std::max_element(candidates.begin(), candidates.end()));
}

std::vector<std::string> script_path_extras(std::string_view current_path,
                                            const std::optional<fs::path>& home) {
  std::vector<std::string> extras;
  for (std::string_view fixed : daemon::USER_TOOL_FOLDERS) {
    if (!has_element(current_path, fixed)) extras.emplace_back(fixed);
  }
  if (!home) return extras;
  if (auto nvm = nvm_bin_dir(*home)) extras.push_back(std::move(*nvm));
  for (const char* tool_dir : {".volta/bin", ".local/bin", "n/bin"}) {
    fs::path folder = *home / tool_dir;
    if (holds_node(folder)) extras.push_back(base::path_text(folder));
  }
  return extras;
}

std::string extended_path(const std::vector<std::string>& extras, std::string_view current_path) {
  std::string joined;
  for (const auto& folder : extras) joined.append(folder).append(":");
  joined.append(current_path);
  return joined;
}

}  // namespace vantrel::commands
