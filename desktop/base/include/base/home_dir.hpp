#pragma once
// The user's home folder, looked up afresh on each call: the environment may
// change while the application runs.

#include <filesystem>
#include <optional>

namespace base {

// HOME when set and not empty (raw bytes, unchanged), else the home field of
// the real user's account entry; nullopt when neither gives a folder.
std::optional<std::filesystem::path> home_dir();

}  // namespace base
