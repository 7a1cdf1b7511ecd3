#pragma once
// run_remote_script_admin: download a script, write it to a temporary file
// readable by its owner only, and have osascript run it with bash as root
// after the system's administrator prompt.

#include "commands/admin_command_line.hpp"
#include "commands/result.hpp"
#include "commands/run_script_args.hpp"

#include <commands/download/script_download.hpp>

#include <asio/awaitable.hpp>

#include <sys/types.h>

#include <cstdint>
#include <functional>

namespace vantrel::commands {

inline constexpr mode_t ADMIN_SCRIPT_MODE = 0600;

struct AdminScriptSeams {
  download::FetchOptions fetch;
  std::function<std::uint64_t()> clock = micros_since_epoch;  // names the temporary file
};

// The ScriptRunOutput of osascript as JSON, or "write script: {}" (among
// them "write script: invalid environment variable `{name}`" for an entry
// that header_carries refuses), "spawn osascript: {}", or a download error.
// The page's entries whose keys are not shell names are left out. The
// temporary file is removed on every path once it exists.
asio::awaitable<Answer> run_remote_script_admin(RunScriptArgs args, AdminScriptSeams seams = {});

}  // namespace vantrel::commands
