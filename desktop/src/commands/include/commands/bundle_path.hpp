#pragma once
// Where the application bundle is: the innermost folder named "*.app" that
// holds the running executable.

#include <filesystem>
#include <optional>
#include <string>

namespace vantrel::commands {

// The executable's path as the system reports it, not resolved further.
std::optional<std::filesystem::path> executable_path();

// The path itself or its nearest ancestor whose last component ends in
// ".app" (letter case counts), as text; none when there is no such ancestor.
std::optional<std::string> bundle_path_of(const std::filesystem::path& executable);

}  // namespace vantrel::commands
