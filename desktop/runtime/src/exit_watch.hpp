#pragma once
// A descriptor that becomes readable once a child has ended, so that the run
// time's poller can await the end of any number of children without a thread
// parked on each. It only says when to look: waitpid still reaps the child.

#include <sys/types.h>

#include <system_error>

namespace runtime::detail {

// On success fd holds the new descriptor (close-on-exec), owned by the caller.
std::error_code open_exit_watch(pid_t pid, int& fd);

}  // namespace runtime::detail
