#pragma once
// White space beyond ASCII, from a fixed table: no Unicode library needed.

#include <string_view>

namespace base {

// Strips Unicode white space (White_Space property) from both ends of UTF-8 text.
std::string_view trim_unicode_space(std::string_view text);

}  // namespace base
