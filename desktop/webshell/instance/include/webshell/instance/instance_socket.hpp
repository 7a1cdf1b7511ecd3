#pragma once
// One running instance per user: a second launch hands over to the first
// (which comes forward) and ends. Only an instance of the same user is ever
// trusted with that: anything else and the launch goes on as the first one.

#include <optional>
#include <string>

namespace webshell::instance {

// Where the running instance listens: the user's runtime folder, or else a
// folder of the user's own under the temporary folder. None when that folder
// is not private to the user, in which case there is no hand-over at all.
std::optional<std::string> instance_socket_path(const std::string& identifier);

// The same choice with its inputs given: the runtime folder (empty when it
// is not set) and the temporary folder to fall back on.
std::optional<std::string> instance_socket_path_in(const std::string& identifier,
                                                   const std::string& runtime_dir,
                                                   const std::string& temp_dir);

}  // namespace webshell::instance
