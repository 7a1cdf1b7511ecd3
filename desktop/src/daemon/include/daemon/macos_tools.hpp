#pragma once
// How the application reaches the macOS tools it does not link: osascript
// with one AppleScript source, and the folders where the user's own tools
// (Homebrew, a manual install) live, which a GUI application's PATH lacks.

#include "runtime/child_process.hpp"

#include <array>
#include <string>
#include <string_view>

namespace vantrel::daemon {

// In this order wherever a search path is extended.
inline constexpr std::array<std::string_view, 2> USER_TOOL_FOLDERS{"/usr/local/bin",
                                                                   "/opt/homebrew/bin"};

// osascript (found through PATH) running one source given with -e.
runtime::Command osascript_command(std::string source);

}  // namespace vantrel::daemon
