#pragma once
// The URL Pattern tokenizer. The strict policy fails on malformed syntax, the
// lenient one (used to cut a constructor string into components) turns it
// into an "invalid character" token and goes on.
//
// Bytes from 0x80 up are taken as characters of their own; a name is ASCII
// letters, digits, "_" and "$". Pattern texts that need more are refused later,
// when a component is compiled.

#include "base/outcome.hpp"

#include <cstddef>
#include <string_view>
#include <vector>

namespace webshell::acl {

enum class TokenType {
  open,    // "{"
  close,   // "}"
  regexp,  // "(...)", the value without the parentheses
  name,    // ":name", the value without the colon
  character,
  escaped_character,  // "\x", the value without the backslash
  other_modifier,     // "?" or "+"
  asterisk,
  end,
  invalid_character,
};

struct Token {
  TokenType type = TokenType::end;
  std::size_t index = 0;   // where the token starts in the input
  std::string_view value;  // a view into the input
};

enum class TokenizePolicy { strict, lenient };

// The last token is always of type end; the views point into `input`.
base::Outcome<std::vector<Token>> tokenize(std::string_view input, TokenizePolicy policy);

}  // namespace webshell::acl
