#pragma once
// The argument record of the two script commands: where the script is and
// the extra environment the page wants the script to see.

#include "commands/json_reader.hpp"
#include "commands/result.hpp"

#include <webshell/invoke.hpp>

#include <string>
#include <string_view>

namespace vantrel::commands {

struct RunScriptArgs {
  std::string url;
  TextMap env;  // empty when the page gave none
};

// Reads an object {url, env} or an array [url] / [url, env]; the failure is
// the reader's message alone ("missing field `url`", "invalid length 0, ...").
base::Outcome<RunScriptArgs> parse_run_script_args(const nlohmann::json& value);

// Reads the call's `args` member; a failure is the whole argument error.
base::Outcome<RunScriptArgs> read_run_script_args(const webshell::InvokeCall& call,
                                                  std::string_view command);

}  // namespace vantrel::commands
