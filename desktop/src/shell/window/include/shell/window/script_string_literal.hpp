#pragma once
#include <string>
#include <string_view>

namespace vantrel::shell {

// Writes text (UTF-8) as a double-quoted JavaScript string literal for the
// page scripts the native side evaluates. Quote, backslash, tab, CR, LF and
// NUL get their short escapes; every other character that is invisible,
// unassigned or combining (controls, format characters, line and paragraph
// separators, spaces other than U+0020, surrogates, private use, unassigned,
// Grapheme_Extend) becomes \u{hex}; everything else is written as it is.
std::string script_string_literal(std::string_view text);

}  // namespace vantrel::shell
