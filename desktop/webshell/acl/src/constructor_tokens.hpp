#pragma once
// The lenient tokens of a constructor string, read by position the way the
// constructor string parser asks about them.

#include "pattern_tokenizer.hpp"

#include <cstddef>
#include <vector>

namespace webshell::acl {

class ConstructorTokens {
 public:
  explicit ConstructorTokens(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  std::size_t size() const { return tokens_.size(); }
  // Past the end, the end token.
  const Token& at(std::size_t index) const;
  // The character `c` written plainly (or escaped), not a piece of pattern syntax.
  bool is_char(std::size_t index, char c) const;
  // "?" starts the search unless it is a modifier of what stands before it.
  bool is_search_prefix(std::size_t index) const;

 private:
  std::vector<Token> tokens_;
};

}  // namespace webshell::acl
