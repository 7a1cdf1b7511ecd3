#include "commands/admin_command_line.hpp"

#include "commands/script_paths.hpp"

#include <base/ascii_text.hpp>
#include <base/quoting.hpp>
#include <base/utf8.hpp>
#include <daemon/macos_tools.hpp>

#include <algorithm>
#include <chrono>

namespace vantrel::commands {
namespace {

std::string assignment(std::string_view name, std::string_view value) {
  std::string text(name);
  text.append("=").append(base::shell_single_quote(value)).append(" ");
  return text;
}

}  // namespace

bool is_shell_name(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return base::is_ascii_alpha(c) || base::is_ascii_digit(c) || c == '_';
  });
}

bool header_carries(std::string_view name, std::string_view value) {
  return !is_shell_name(name) || value.find('\0') == std::string_view::npos;
}

std::string script_env_header(const TextMap& env) {
  std::string header;
  for (const auto& [key, value] : env) {
    if (!is_shell_name(key)) continue;
    header.append("export ")
        .append(key)
        .append("=")
        .append(base::shell_single_quote(value))
        .append("\n");
  }
  return header;
}

std::vector<std::string> admin_path_entries(const std::optional<std::filesystem::path>& home) {
  std::vector<std::string> entries(daemon::USER_TOOL_FOLDERS.begin(),
                                   daemon::USER_TOOL_FOLDERS.end());
  if (home) {
    if (auto nvm = nvm_bin_dir(*home)) entries.push_back(std::move(*nvm));
  }
  return entries;
}

std::string admin_env_prefix(const std::vector<std::string>& path_entries,
                             std::string_view base_url, const std::optional<std::string>& user,
                             const std::optional<std::filesystem::path>& home) {
  std::string joined;
  for (const auto& entry : path_entries) joined.append(joined.empty() ? "" : ":").append(entry);
  std::string prefix = "PATH=" + base::shell_single_quote(joined) + ":$PATH ";
  prefix += assignment("VANTREL_BASE_URL", base_url);
  if (user && !user->empty() && *user != "root" && !base::utf8_error(*user)) {
    prefix += assignment("SUDO_USER", *user);
    prefix += assignment("USER", *user);
  }
  if (home) prefix += assignment("HOME", base::path_text(*home));
  return prefix;
}

std::string admin_script_command(std::string_view env_prefix,
                                 const std::filesystem::path& script_file) {
  std::string command(env_prefix);
  command.append("/usr/bin/env bash ")
      .append(base::shell_single_quote(base::path_text(script_file)));
  return command;
}

std::string admin_script_name(std::uint64_t micros) {
  return "vantrel-install-" + std::to_string(micros) + ".sh";
}

std::uint64_t micros_since_epoch() {
  using namespace std::chrono;
  auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return since < 0 ? 0 : static_cast<std::uint64_t>(since);
}

}  // namespace vantrel::commands
