#pragma once
// The result record of every command runner: how the child ended and what it
// printed, and its JSON form for the pages.

#include "base/outcome.hpp"
#include "runtime/child_process.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::daemon {

// The fields go out as "exit_code", "stdout" and "stderr"; in C++ the last
// two names are taken by <cstdio>'s macros.
struct ScriptRunOutput {
  std::int32_t exit_code = 0;  // 0..255, or -1 when a signal ended the child
  std::string stdout_text;     // UTF-8, invalid sequences replaced by U+FFFD
  std::string stderr_text;
};

// Decodes a finished child's status and raw outputs. A script may print
// hundreds of megabytes, so output that is valid UTF-8 already is moved,
// never copied, here and into the JSON form.
ScriptRunOutput to_script_run_output(runtime::ExitOutput&& exited);

// A run's record, or the error text of the step that failed: the child could
// not be started, given its standard input, or read and awaited to its end.
using RunOutcome = base::Outcome<ScriptRunOutput>;
// How each step's error text begins; the system's reason follows.
struct FailedStepPrefixes {
  std::string_view spawn;
  std::string_view write;
  std::string_view wait;
};
RunOutcome to_run_outcome(runtime::RunResult&& run, const FailedStepPrefixes& prefixes);

// {"exit_code":..,"stdout":..,"stderr":..} in that order.
nlohmann::ordered_json script_run_output_json(ScriptRunOutput output);
// The same, written compact: {"exit_code":0,"stdout":"","stderr":""}
std::string serialize_script_run_output(const ScriptRunOutput& output);

}  // namespace vantrel::daemon
