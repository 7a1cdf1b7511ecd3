#pragma once
// How the user brings the running application forward, which the desktop
// systems do differently. Each system's side lives in its own folder
// (macos/, linux/).

#include <functional>
#include <string>

namespace webshell {

class QtApp;

namespace platform {

// Before the event loop exists: true when a running instance of this user
// took over this launch, in which case this process should end.
bool hand_over_to_running_instance(const std::string& identifier);

// Once the application object exists: on_reopen runs each time the user asks
// for the running application again (the Dock icon or a launch while it runs
// on macOS, a second launch on Linux).
void watch_for_reopen(QtApp& app, const std::string& identifier, std::function<void()> on_reopen);

}  // namespace platform
}  // namespace webshell
