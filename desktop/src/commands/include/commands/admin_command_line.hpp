#pragma once
// The root shell's command line for an administrator script: the exported
// page environment, PATH and the user's identity in front of bash, and the
// script file's name.

#include "commands/json_reader.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::commands {

// The administrator runner's rule: a key is exported only when it is a shell
// name, ASCII letters, digits and "_" alone, which export takes without
// reading the key as more shell text. An entry with any other key is left out.
bool is_shell_name(std::string_view name);

// Whether the header carries the entry as the page gave it: left out, or
// exported with a value free of NUL (bash drops a NUL from a script's text).
bool header_carries(std::string_view name, std::string_view value);

// One "export KEY='value'\n" line per entry whose key is a shell name.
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

}  // namespace vantrel::commands
