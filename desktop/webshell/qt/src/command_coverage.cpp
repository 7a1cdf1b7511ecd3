#include "command_coverage.hpp"

#include "qt_app.hpp"

#include "webshell/acl/builtin_commands.hpp"
#include "webshell/acl/permission_naming.hpp"

#include <algorithm>
#include <set>

namespace webshell {
namespace {

// Images, menus, status-bar icons and resource handles of pages have no
// place in this application's single window; the notification plugin's
// other operations (channels, pending and active lists, action types) exist
// only on mobile systems.
constexpr std::string_view kWithoutMeaningHere[] = {"core:image", "core:menu", "core:resources",
                                                    "core:tray", "notification"};

bool listed(const std::vector<std::string>& manifests, std::string_view key) {
  return std::find(manifests.begin(), manifests.end(), key) != manifests.end();
}

}  // namespace

void unsupported_command(QtApp&, InvokeCall& call) {
  call.responder.reject(call.command + " is not supported on this platform");
}

void add_unsupported_commands(ShellCommandTable& table, const std::vector<std::string>& manifests) {
  for (const auto& module : acl::builtin_modules()) {
    if (!listed(manifests, module.manifest_key)) continue;
    if (std::find(std::begin(kWithoutMeaningHere), std::end(kWithoutMeaningHere),
                  module.manifest_key) == std::end(kWithoutMeaningHere)) {
      continue;
    }
    for (auto command : module.default_commands) {
      table.try_emplace(acl::command_key(module.manifest_key, command), &unsupported_command);
    }
  }
}

std::vector<std::string> coverage_faults(const ShellCommandTable& table,
                                         const std::vector<std::string>& manifests) {
  std::vector<std::string> faults;
  std::set<std::string, std::less<>> declared;
  for (const auto& module : acl::builtin_modules()) {
    if (!listed(manifests, module.manifest_key)) continue;
    for (auto command : module.default_commands) {
      std::string key = acl::command_key(module.manifest_key, command);
      if (!table.contains(key)) faults.push_back("no handler for " + key);
      declared.insert(std::move(key));
    }
    for (auto command : module.other_commands) {
      declared.insert(acl::command_key(module.manifest_key, command));
    }
  }
  for (const auto& [key, handler] : table) {
    if (!declared.contains(key)) faults.push_back(key + " is no command of its module");
  }
  return faults;
}

}  // namespace webshell
