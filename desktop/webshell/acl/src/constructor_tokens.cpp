/*
 * Answers the position queries of the constructor string parser. `at` clamps indexes past the end
 * to the last token, which tokenize always makes the end token, so look-ahead needs no bounds
 * check; is_char and is_search_prefix are built on it.
 */
#include "constructor_tokens.hpp"

namespace webshell::acl {

const Token& ConstructorTokens::at(std::size_t index) const {
  return index < tokens_.size() ? tokens_[index] : tokens_.back();
}

bool ConstructorTokens::is_char(std::size_t index, char c) const {
  const Token& token = at(index);
  if (token.value.size() != 1 || token.value[0] != c) return false;
  return token.type == TokenType::character || token.type == TokenType::escaped_character ||
         token.type == TokenType::invalid_character;
}

bool ConstructorTokens::is_search_prefix(std::size_t index) const {
  if (is_char(index, '?')) return true;
  // A "?" modifier token starts the search only at the start or after a token it cannot modify. In
  // "/a?b" it follows a character and so is the search prefix, while in "/:id?" it modifies the
  // name.
  if (at(index).value != "?") return false;
  if (index == 0) return true;
  TokenType before = at(index - 1).type;
  return before != TokenType::name && before != TokenType::regexp && before != TokenType::close &&
         before != TokenType::asterisk;
}

}  // namespace webshell::acl
