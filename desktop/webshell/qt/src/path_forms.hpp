#pragma once
// The path module's text operations on POSIX paths, as a page's script
// expects them from JavaScript: no file is looked at, only the text.

#include <string>
#include <string_view>
#include <vector>

namespace webshell::paths {

// Folds "." and "..", and runs of "/"; a trailing "/" stays; "" gives ".".
std::string normalize(std::string_view path);
// The non-empty parts with "/" between them, normalized; nothing gives ".".
std::string join(const std::vector<std::string>& parts);
// From the last absolute part on, on top of `cwd`; no trailing "/".
std::string resolve(const std::vector<std::string>& parts, std::string_view cwd);
// All but the last name: "/a/b/" gives "/a", "a" gives ".", "/" gives "/".
std::string dirname(std::string_view path);
// The last name, without `suffix` when it ends so and is more than that.
std::string basename(std::string_view path, std::string_view suffix = {});
// The last name's extension from its last "." on; "" when it has none or
// only a leading one (".bashrc").
std::string extname(std::string_view path);
bool is_absolute(std::string_view path);

}  // namespace webshell::paths
