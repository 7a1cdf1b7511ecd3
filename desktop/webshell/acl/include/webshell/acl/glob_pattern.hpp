#pragma once
// Glob patterns for window and webview labels: "*" is any run of bytes, "?"
// one byte, "[abc]", "[a-z]" one byte of the class and "[!abc]" or "[^abc]"
// one byte outside it; every other byte stands for itself, so "main" matches
// the label "main" alone. Labels are plain ASCII, so a byte is a character.

#include "base/outcome.hpp"
#include "webshell/acl/sequence_matcher.hpp"

#include <string>
#include <string_view>

namespace webshell::acl {

class GlobPattern {
 public:
  static base::Outcome<GlobPattern> compile(std::string_view text);

  bool matches(std::string_view label) const { return matcher_.matches(label); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  SequenceMatcher matcher_;
};

}  // namespace webshell::acl
