#pragma once
// Quit requests that the system sends the application as a message of its
// own, which the desktop systems do differently. Each system's side lives in
// its own folder (macos/, linux/).

namespace webshell::platform {

// Once the application object exists: the system's quit requests reach the
// application through deliver_system_quit, and the system hears its answer.
void answer_quit_requests();

}  // namespace webshell::platform
