#pragma once

namespace vantrel::shell {

// What the process sets up before the application runs: descriptors 0 to 2
// always taken (by /dev/null when closed), SIGPIPE ignored so a write to a
// closed pipe or socket fails with an error, and the main thread named "main".
void prepare_process();

}  // namespace vantrel::shell
