#pragma once
// The start-up check between the application's command table and the access
// table built from it. Both come from one table, so a fault here is a fault
// of the build: a name the dispatcher would shadow or never be asked for, a
// row without a handler, or a grant that does not match the commands.

#include <commands/app_commands.hpp>

#include "webshell/acl/access_table.hpp"

#include <span>
#include <string>
#include <vector>

namespace vantrel::shell {

// Empty when every command has a handler and a name of its own without a
// namespace that the access table grants, and every application command the
// access table grants is in the table.
std::vector<std::string> app_command_faults(std::span<const commands::AppCommand> commands,
                                            const webshell::acl::ResolvedAccessTable& access);

}  // namespace vantrel::shell
