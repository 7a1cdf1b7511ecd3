/*
 * Compiles a glob into a byte matcher. '*' adds any byte repeated, '?' adds any one byte, '[' adds
 * one byte from a class read by parse_class, and every other byte becomes a literal of its own.
 * Class errors are reported together with the pattern text.
 */
#include "webshell/acl/glob_pattern.hpp"

#include <cstddef>

namespace webshell::acl {
namespace {

struct ClassParse {
  ByteSet bytes;
  std::size_t end = 0;  // index just past the closing "]"
};

// A class starts after "[". A "]" right after the opening (or after "!" or
// "^") is a member, so "[]]" matches "]" and "[!]]" anything but "]".
base::Outcome<ClassParse> parse_class(std::string_view text, std::size_t start) {
  std::size_t i = start;
  bool negated = i < text.size() && (text[i] == '!' || text[i] == '^');
  if (negated) ++i;
  ByteSet bytes;
  for (std::size_t first = i; i < text.size(); ++i) {
    if (text[i] == ']' && i != first) {
      return ClassParse{negated ? ~bytes : bytes, i + 1};
    }
    auto low = static_cast<unsigned char>(text[i]);
    // A '-' followed by ']' is a member, not a range: "[a-]" matches 'a' or '-', while "[a-c]"
    // sets 'a', 'b' and 'c'.
    if (i + 2 < text.size() && text[i + 1] == '-' && text[i + 2] != ']') {
      auto high = static_cast<unsigned char>(text[i + 2]);
      if (high < low) return base::Fail{"reversed range in character class"};
      for (unsigned b = low; b <= high; ++b) bytes.set(b);
      i += 2;
    } else {
      bytes.set(low);
    }
  }
  return base::Fail{"unclosed character class"};
}

}  // namespace

base::Outcome<GlobPattern> GlobPattern::compile(std::string_view text) {
  GlobPattern pattern;
  pattern.text_ = std::string(text);
  for (std::size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == '*') {
      pattern.matcher_.add_repeated(any_byte());
      ++i;
    } else if (c == '?') {
      pattern.matcher_.add_once(any_byte());
      ++i;
    } else if (c == '[') {
      auto parsed = parse_class(text, i + 1);
      if (!parsed) return base::Fail{"label pattern \"" + pattern.text_ + "\": " + parsed.error()};
      pattern.matcher_.add_once(parsed.value().bytes);
      // end lies just past ']', so scanning resumes after the class.
      i = parsed.value().end;
    } else {
      pattern.matcher_.add_literal(text.substr(i, 1));
      ++i;
    }
  }
  return pattern;
}

}  // namespace webshell::acl
