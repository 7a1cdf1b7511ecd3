#pragma once
// run_remote_script_admin: download a script, write it to a temporary file
// readable by its owner only, and have osascript run it with bash as root
// after the system's administrator prompt.

#include "commands/result.hpp"
#include "commands/run_script_args.hpp"
#include "commands/script_download.hpp"

#include <asio/awaitable.hpp>

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::commands {

inline constexpr mode_t ADMIN_SCRIPT_MODE = 0600;

// One "export KEY='value'\n" line per entry whose key is only ASCII letters,
// digits and "_"; other entries are left out.
std::string script_env_header(const TextMap& env);

// "/usr/local/bin", "/opt/homebrew/bin", then the nvm folder when there is one.
std::vector<std::string> admin_path_entries(const std::optional<std::filesystem::path>& home);

// The assignments in front of the root shell's command: PATH (extended, with
// $PATH left to that shell), VANTREL_BASE_URL, SUDO_USER and USER (for a user
// other than root), HOME. Every value is one single-quoted word.
std::string admin_env_prefix(const std::vector<std::string>& path_entries,
                             std::string_view base_url, const std::optional<std::string>& user,
                             const std::optional<std::filesystem::path>& home);

// "{prefix}/usr/bin/env bash '{script path}'"
std::string admin_script_command(std::string_view env_prefix,
                                 const std::filesystem::path& script_file);

// "vantrel-install-{micros}.sh"
std::string admin_script_name(std::uint64_t micros);

// The microseconds since the Unix epoch; 0 before it.
std::uint64_t micros_since_epoch();

struct AdminScriptSeams {
  FetchOptions fetch;
  std::function<std::uint64_t()> clock = micros_since_epoch;  // names the temporary file
};

// The ScriptRunOutput of osascript as JSON, or "write script: {}" (among
// them "write script: invalid environment variable `{name}`" for a page
// entry that is_exportable_entry refuses),
// "spawn osascript: {}", or a download error. The temporary file is removed
// on every path once it exists.
asio::awaitable<Answer> run_remote_script_admin(RunScriptArgs args, AdminScriptSeams seams = {});

}  // namespace vantrel::commands
