#include "shell/access/app_command_coverage.hpp"

#include "webshell/acl/permission_naming.hpp"

#include <algorithm>
#include <set>
#include <string_view>

namespace vantrel::shell {
namespace {

std::vector<std::string> row_faults(std::span<const commands::AppCommand> commands) {
  std::vector<std::string> faults;
  std::set<std::string_view> seen;
  for (const auto& command : commands) {
    const std::string name(command.name);
    if (!command.handler) faults.push_back("no handler for " + name);
    // A key with a namespace is webshell's: the dispatcher never sees it.
    if (!webshell::acl::is_app_command_key(name)) faults.push_back(name + " has a namespace");
    // The dispatcher takes the first row of a name; a later one never runs.
    if (!seen.insert(command.name).second) faults.push_back(name + " is in the table twice");
  }
  return faults;
}

bool in_table(std::span<const commands::AppCommand> commands, std::string_view key) {
  return std::ranges::find(commands, key, &commands::AppCommand::name) != commands.end();
}

}  // namespace

std::vector<std::string> app_command_faults(std::span<const commands::AppCommand> commands,
                                            const webshell::acl::ResolvedAccessTable& access) {
  std::vector<std::string> faults = row_faults(commands);
  for (const auto& command : commands) {
    if (!access.allowed.contains(command.name)) {
      faults.push_back(std::string(command.name) + " is granted to no page");
    }
    if (access.denied.contains(command.name)) {
      faults.push_back(std::string(command.name) + " is denied to every page");
    }
  }
  for (const auto& [key, grants] : access.allowed) {
    if (webshell::acl::is_app_command_key(key) && !in_table(commands, key)) {
      faults.push_back(key + " is granted but no command");
    }
  }
  return faults;
}

}  // namespace vantrel::shell
