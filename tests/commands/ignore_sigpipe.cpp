// The application ignores SIGPIPE at its entry, so a script that exits while
// its input is still being written gives a write error, not a dead process.
// The test programs do the same before any test runs.

#include <signal.h>

namespace {

const bool sigpipe_ignored = [] {
  ::signal(SIGPIPE, SIG_IGN);
  return true;
}();

}  // namespace
