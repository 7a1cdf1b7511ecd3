#include "config/access_check.hpp"

namespace vantrel {

void install_access_check(webshell::Context& context) {
  // Until the full table is in: the local pages may call the application's
  // own commands and listen for events; nothing else is admitted.
  context.access = [](std::string_view key, const webshell::Caller& caller) -> std::string {
    bool own = key.find(':') == std::string_view::npos;
    bool listening = key == "event:listen" || key == "event:unlisten";
    if (caller.local && caller.window_label == "main" && (own || listening)) return {};
    return "Command " + std::string(key) + " not allowed by ACL";
  };
}

}  // namespace vantrel
