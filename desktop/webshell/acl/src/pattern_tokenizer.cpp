/*
 * Scans a pattern string left to right, one token per step, and records each token's start and a
 * view of its value into the input; an end token closes the list. A malformed name, group or
 * trailing backslash either fails under the strict policy or becomes an invalid_character token
 * covering the bytes read under the lenient one.
 */
#include "pattern_tokenizer.hpp"

#include <string>

namespace webshell::acl {
namespace {

bool is_name_byte(char c, bool first) {
  bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
  return letter || (!first && c >= '0' && c <= '9');
}

bool is_ascii(char c) {
  return static_cast<unsigned char>(c) < 0x80;
}

class Tokenizer {
 public:
  Tokenizer(std::string_view input, TokenizePolicy policy) : input_(input), policy_(policy) {}

  base::Outcome<std::vector<Token>> run() {
    while (index_ < input_.size()) {
      if (!step()) {
        // Only error() under the strict policy returns false; the offset is where the failing
        // token starts.
        return base::Fail{"invalid pattern syntax at offset " + std::to_string(index_)};
      }
    }
    add(TokenType::end, index_, index_);
    return std::move(tokens_);
  }

 private:
  bool step() {
    std::size_t next = index_ + 1;
    switch (input_[index_]) {
      case '*':
        return add(TokenType::asterisk, next, index_);
      case '+':
      case '?':
        return add(TokenType::other_modifier, next, index_);
      case '{':
        return add(TokenType::open, next, index_);
      case '}':
        return add(TokenType::close, next, index_);
      case '\\':
        // A backslash needs a following byte. The escaped token's value is that byte, and scanning
        // resumes after it.
        if (next == input_.size()) return error(next);
        return add(TokenType::escaped_character, next + 1, next);
      case ':':
        return name(next);
      case '(':
        return regexp(next);
      default:
        // Bytes from 0x80 up are single-byte characters here.
        return add(TokenType::character, next, index_);
    }
  }

  bool name(std::size_t start) {
    std::size_t end = start;
    while (end < input_.size() && is_name_byte(input_[end], end == start)) ++end;
    if (end == start) return error(start);
    return add(TokenType::name, end, start);
  }

  // A group "(...)": balanced, ASCII only, every inner group opening "(?"
  // and the group itself not starting with "?".
  bool regexp(std::size_t start) {
    int depth = 1;
    std::size_t i = start;
    for (; i < input_.size() && depth > 0; ++i) {
      char c = input_[i];
      if (!is_ascii(c) || (i == start && c == '?')) return error(start);
      if (c == '\\') {
        if (i + 1 == input_.size() || !is_ascii(input_[i + 1])) return error(start);
        ++i;
      } else if (c == ')') {
        --depth;
      } else if (c == '(') {
        ++depth;
        if (i + 1 == input_.size() || input_[i + 1] != '?') return error(start);
      }
    }
    // i is just past the closing ')'. A depth above 0 means the group is unclosed, and i - start
    // == 1 means "()". For "(a|b)" at offset 0: start is 1, i is 5 and the value is "a|b".
    if (depth != 0 || i - start == 1) return error(start);
    return add(TokenType::regexp, i, start, i - start - 1);
  }

  bool add(TokenType type, std::size_t next, std::size_t value_at) {
    return add(type, next, value_at, next - value_at);
  }

  bool add(TokenType type, std::size_t next, std::size_t value_at, std::size_t length) {
    tokens_.push_back({type, index_, input_.substr(value_at, length)});
    index_ = next;
    return true;
  }

  // Lenient tokenizing keeps the bytes from here to `next` as one invalid token.
  bool error(std::size_t next) {
    if (policy_ == TokenizePolicy::strict) return false;
    // The token runs from the current token's start to next, e.g. just "(" for a bad group, so
    // scanning resumes right after it.
    return add(TokenType::invalid_character, next, index_);
  }

  std::string_view input_;
  TokenizePolicy policy_;
  std::vector<Token> tokens_;
  std::size_t index_ = 0;
};

}  // namespace

base::Outcome<std::vector<Token>> tokenize(std::string_view input, TokenizePolicy policy) {
  return Tokenizer(input, policy).run();
}

}  // namespace webshell::acl
