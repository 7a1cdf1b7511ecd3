#pragma once
// Decoding a downloaded body by the charset its response names, with U+FFFD
// for every sequence that does not decode.

#include <string>
#include <string_view>

namespace vantrel::commands::download {

// The charset parameter of a Content-Type value, unquoted, or empty.
std::string charset_of(std::string_view content_type);

// The bytes decoded from the named character set; UTF-8 when the name is
// empty or not recognised.
std::string decode_text(std::string_view bytes, std::string_view charset);

}  // namespace vantrel::commands::download
