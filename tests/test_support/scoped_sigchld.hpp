#pragma once
// For one test, SIGCHLD is ignored, so the system reaps every child by itself
// and waiting for one fails with "No child processes". The old disposition is
// put back after.

#include <signal.h>

namespace vantrel::testing {

class ChildSignalIgnored {
 public:
  ChildSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGCHLD, &ignore, &saved_);
  }
  ~ChildSignalIgnored() { ::sigaction(SIGCHLD, &saved_, nullptr); }
  ChildSignalIgnored(const ChildSignalIgnored&) = delete;
  ChildSignalIgnored& operator=(const ChildSignalIgnored&) = delete;

 private:
  struct sigaction saved_ {};
};

}  // namespace vantrel::testing
