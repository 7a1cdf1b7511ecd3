#include "shell/window/script_string_literal.hpp"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <charconv>
#include <cstdint>

namespace vantrel::shell {
namespace {

bool needs_code_point_escape(UChar32 c) {
  if (c == ' ') return false;
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_SPACE_SEPARATOR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
      return true;
    default:
      return u_hasBinaryProperty(c, UCHAR_GRAPHEME_EXTEND) != 0;
  }
}

void append_code_point_escape(std::string& out, UChar32 c) {
  char hex[8];
  auto end = std::to_chars(hex, hex + sizeof hex, static_cast<std::uint32_t>(c), 16).ptr;
  out += "\\u{";
  out.append(hex, end);
  out += '}';
}

// The two-character escapes; `next` is the character after c (or -1): a NUL
// right before a digit would read as an octal escape ("\01"), which
// strict-mode scripts reject, so it takes the long form there.
const char* short_escape(UChar32 c, UChar32 next) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\t':
      return "\\t";
    case '\r':
      return "\\r";
    case '\n':
      return "\\n";
    case 0:
      return next >= '0' && next <= '9' ? nullptr : "\\0";
    default:
      return nullptr;
  }
}

void append_escaped(std::string& out, UChar32 c, UChar32 next) {
  if (const char* escape = short_escape(c, next)) {
    out += escape;
  } else if (needs_code_point_escape(c)) {
    append_code_point_escape(out, c);
  } else {
    icu::UnicodeString(c).toUTF8String(out);
  }
}

}  // namespace

std::string script_string_literal(std::string_view text) {
  // Ill-formed UTF-8 arrives as U+FFFD.
  const auto units = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  std::string out = "\"";
  for (std::int32_t at = 0; at < units.length();) {
    const UChar32 c = units.char32At(at);
    at = units.moveIndex32(at, 1);
    append_escaped(out, c, at < units.length() ? units.char32At(at) : -1);
  }
  out += '"';
  return out;
}

}  // namespace vantrel::shell
