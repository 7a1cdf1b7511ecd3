#pragma once
// What a child holds of ours: the pipes the run time makes, and the spawn
// actions that give a child its three standard streams and nothing else.
// Each system's side lives in its folder.

#include "spawn.hpp"

#include <spawn.h>

#include <system_error>

namespace runtime::detail {

// A pipe with close-on-exec on both ends; ends[0] reads, ends[1] writes.
std::error_code make_pipe(int ends[2]);

// Adds to the file actions, and to the spawn flags, what leaves the child
// holding its three standard streams alone: each given stream in its place,
// ours where none is given, and no other descriptor of this process, however
// it was opened. Answers 0 or the error of the call that failed.
int keep_only_standard_streams(posix_spawn_file_actions_t& actions, short& flags,
                               const ChildStreams& streams);

}  // namespace runtime::detail
