#pragma once
// run_remote_script: download a script from the service and run it with
// `bash -s` as the user, the script on bash's standard input.

#include "commands/result.hpp"
#include "commands/run_script_args.hpp"

#include <commands/download/script_download.hpp>

#include <asio/awaitable.hpp>

#include <string>

namespace vantrel::commands {

// The ScriptRunOutput as JSON, or "spawn bash: {}", "write script to bash
// stdin: {}", or a download error.
asio::awaitable<Answer> run_remote_script(RunScriptArgs args, download::FetchOptions fetch = {});

// Runs a script text with the page's environment, the service's base URL and
// the extended search path.
asio::awaitable<Answer> run_script_as_user(std::string script, TextMap page_env);

}  // namespace vantrel::commands
