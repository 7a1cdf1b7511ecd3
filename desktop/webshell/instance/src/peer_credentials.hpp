#pragma once
// Who is at the other end of a connected Unix socket.

#include <sys/types.h>

#include <optional>

namespace webshell::instance {

// The user id of the process that set up the peer socket; none when the
// system cannot tell.
std::optional<uid_t> peer_uid(int fd);

}  // namespace webshell::instance
