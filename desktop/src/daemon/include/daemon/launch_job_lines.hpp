#pragma once
// The launchctl command lines that load, unload and query the daemon's job.

#include <string>
#include <vector>

namespace vantrel::daemon {

// The exact command lines, for the domain that user_domain names.
std::vector<std::string> enable_lines(bool user_domain);
std::vector<std::string> unload_lines(bool user_domain);
std::string print_disabled_line(bool user_domain);

}  // namespace vantrel::daemon
