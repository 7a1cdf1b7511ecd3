#pragma once
#include <filesystem>

namespace base {

// A path exists when its status can be read with symbolic links followed:
// an entry of any kind counts; a dangling link does not.
bool path_exists(const std::filesystem::path& path);

}  // namespace base
