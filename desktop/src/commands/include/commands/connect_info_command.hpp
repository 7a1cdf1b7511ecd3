#pragma once
// read_connect_info: the configuration folder's "connect_info.json", whole.

#include "commands/result.hpp"

#include <filesystem>
#include <optional>

namespace vantrel::commands {

// The parsed file (any JSON value), or "no home dir", "read connect_info: {}",
// "parse connect_info: {}".
Answer read_connect_info(const std::optional<std::filesystem::path>& config_dir);
Answer read_connect_info();

}  // namespace vantrel::commands
