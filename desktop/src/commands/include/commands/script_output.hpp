#pragma once
// The answer of the script commands: how the child ended and what it printed.

#include <nlohmann/json.hpp>
#include <runtime/child_process.hpp>

namespace vantrel::commands {

// {exit_code, stdout, stderr}, the outputs as text with U+FFFD for invalid
// UTF-8. A script may print hundreds of megabytes, so output that is valid
// UTF-8 already is moved into the answer, never copied.
nlohmann::ordered_json script_output_json(rt::ExitOutput&& exited);

}  // namespace vantrel::commands
