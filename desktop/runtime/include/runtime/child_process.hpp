#pragma once
// Child processes started with posix_spawn (never a fork of the whole
// application), with their output pipes read to the end concurrently.

#include <asio/awaitable.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace runtime {

// Environment of a child: each entry "NAME=value". nullopt inherits ours.
using Environment = std::optional<std::vector<std::string>>;

struct Command {
  // program: a path, or a bare name looked up through PATH like execvp does.
  std::string program;
  // argv[0] included; when empty, {program} is used.
  std::vector<std::string> argv;
  Environment env;
  std::optional<std::filesystem::path> cwd;
};

struct ExitOutput {
  int exit_code = 0;  // -1 when a signal ended the child
  std::string out;    // raw bytes of standard output
  std::string err;    // raw bytes of standard error
};

struct RunResult {
  std::error_code spawn_error;  // set when the child could not be started
  std::error_code write_error;  // set when standard input could not be written in full
  // Set when an output could not be read to its end or the child's end could
  // not be awaited: the output is then not the child's whole answer.
  std::error_code wait_error;
  ExitOutput output;  // meaningful when spawn_error and wait_error are empty
};

// Where a blocking run's child reads its standard input: the null device, or
// the application's own standard input.
enum class Input { null_device, ours };
// Where it writes its standard output and error: pipes read to their ends, or
// the null device, for a tool whose exit status alone is the answer; such a run
// ends with the child, whatever a process it left behind holds open.
enum class Output { captured, null_device };

// Starts a child that nobody waits for: its standard streams are ours, and it
// is reaped in the background so it never lingers as a zombie.
std::error_code spawn_detached(const Command& cmd);
// The same with the child's standard streams on the null device, for a
// background starter whose output must not reach ours.
std::error_code spawn_detached_quiet(const Command& cmd);

// Runs a child to its end on the calling thread: standard output and error
// captured to their ends (unless sent to the null device), then the exit status.
RunResult run_blocking(const Command& cmd, Input input = Input::null_device,
                       Output output = Output::captured);

// Runs a child as a task: input is written to its standard input while both
// output pipes are drained, so no size of input or output can stall it; then
// standard input is closed. Completes once both pipes are at their end (a
// process the child left behind may hold them open after it has exited) and
// the child has been reaped. No thread waits for the child meanwhile, so any
// number of long children leave the workers and the blocking pool free. With
// no input, the child reads the application's own standard input.
asio::awaitable<RunResult> run(Command cmd, std::optional<std::string> input = std::nullopt);

}  // namespace runtime
