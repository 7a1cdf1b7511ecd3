#pragma once
// The two text escapers for text from outside.

#include <string>
#include <string_view>

namespace base {

// One POSIX shell word whose value is the text: 'it'\''s'. Empty gives ''.
std::string shell_single_quote(std::string_view text);

// For the inside of an AppleScript string literal: " and \ get a backslash.
std::string applescript_escape(std::string_view text);

}  // namespace base
