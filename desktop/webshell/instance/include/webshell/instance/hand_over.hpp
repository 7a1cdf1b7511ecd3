#pragma once
// A second launch handing over to the running instance of the same user.

#include <string>

namespace webshell::instance {

// Before the event loop exists: true when a running instance of the same user
// took the hand-over, in which case this process should end. A socket that
// answers from another account is ignored.
bool hand_over_to_running_instance(const std::string& socket_path);

}  // namespace webshell::instance
