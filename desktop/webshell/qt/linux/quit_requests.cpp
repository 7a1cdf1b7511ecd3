#include "quit_requests.hpp"

namespace webshell::platform {

// A Linux session ends the application through Qt's own session handling;
// there is no request of the system's to answer here.
void answer_quit_requests() {}

}  // namespace webshell::platform
