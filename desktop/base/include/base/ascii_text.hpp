#pragma once
// ASCII-only case and blanks for protocol text: schemes, hosts, header and
// charset names. The C library's tolower follows the process's locale, which
// the GUI takes from the user's, and could change bytes past ASCII.

#include <string>
#include <string_view>

namespace base {

// A to Z and a to z; 0 to 9.
bool is_ascii_alpha(char c);
bool is_ascii_digit(char c);

// The text with A to Z lowered; every other byte, UTF-8 included, as it was.
std::string ascii_lower(std::string_view text);

// Whether the text begins with the prefix, A to Z and a to z matching either
// way; bytes past ASCII match only themselves.
bool starts_with_ascii_ci(std::string_view text, std::string_view prefix);

// The text without the spaces and tabs at either end; other white space
// (line ends, form feeds) is kept.
std::string_view trim_blanks(std::string_view text);

}  // namespace base
