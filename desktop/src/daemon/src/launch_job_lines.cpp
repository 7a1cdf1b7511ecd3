#include "daemon/launch_job_lines.hpp"

namespace vantrel::daemon {

// "$(id -u)" and "$HOME" are left for the user's shell to expand.
std::vector<std::string> enable_lines(bool user_domain) {
  if (user_domain) {
    return {
        R"~(launchctl enable "gui/$(id -u)/com.vantrel.daemon" 2>/dev/null || true)~",
        R"~(launchctl bootstrap "gui/$(id -u)" "$HOME/Library/LaunchAgents/com.vantrel.daemon.plist" 2>/dev/null)~"
        R"~( || launchctl load "$HOME/Library/LaunchAgents/com.vantrel.daemon.plist")~",
    };
  }
  return {
      "launchctl enable system/com.vantrel.daemon 2>/dev/null || true",
      "launchctl bootstrap system /Library/LaunchDaemons/com.vantrel.daemon.plist 2>/dev/null || "
      "launchctl load /Library/LaunchDaemons/com.vantrel.daemon.plist",
  };
}

std::vector<std::string> unload_lines(bool user_domain) {
  if (user_domain) {
    return {
        R"~(launchctl bootout "gui/$(id -u)/com.vantrel.daemon" 2>/dev/null || true)~",
        R"~(launchctl disable "gui/$(id -u)/com.vantrel.daemon" 2>/dev/null || true)~",
    };
  }
  return {
      "launchctl bootout system/com.vantrel.daemon 2>/dev/null || true",
      "launchctl disable system/com.vantrel.daemon 2>/dev/null || true",
  };
}

std::string print_disabled_line(bool user_domain) {
  return user_domain ? R"~(launchctl print-disabled "gui/$(id -u)")~"
                     : "launchctl print-disabled system";
}

}  // namespace vantrel::daemon
