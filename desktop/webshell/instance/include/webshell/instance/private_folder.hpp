#pragma once
// The folder under the shared temporary folder that holds the instance's
// socket when the user has no runtime folder.

#include <string>

namespace webshell::instance {

// A folder that only the current user can reach: created with mode 0700 when
// absent; an existing one must be a real folder (not a link), owned by the
// user and closed to group and others. False when it is not.
bool make_private_folder(const std::string& path);

}  // namespace webshell::instance
