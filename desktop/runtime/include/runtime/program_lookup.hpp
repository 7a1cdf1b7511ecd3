#pragma once
// Finding a child's program through PATH, as execvp would.

#include "runtime/child_process.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// Looks a program name up through the PATH of the given environment (or ours),
// the way execvp does; a name with a slash is returned unchanged.
std::optional<std::string> find_program(std::string_view name,
                                        const Environment& env = std::nullopt);

// The PATH text of env, or of this process when env is nullopt.
std::string path_of(const Environment& env);

}  // namespace runtime
