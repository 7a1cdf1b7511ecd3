/*
 * Turns a strictly tokenized pattern string into parts. Adjacent fixed characters gather in
 * pending_ and become one encoded fixed_text part when a name, wildcard, group or the end follows.
 * Names, wildcards and groups become parts with their prefix, suffix and modifier. The first
 * encoder or syntax error is kept in error_ and stops the loop in run.
 */
#include "pattern_parser.hpp"

#include "pattern_tokenizer.hpp"

#include <algorithm>

namespace webshell::acl {
namespace {

constexpr std::string_view FULL_WILDCARD_REGEXP = ".*";

std::string escape_regexp(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (std::string_view(".+*?^${}()[]|/\\").find(c) != std::string_view::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string segment_wildcard_regexp(const ComponentOptions& options) {
  // '\0' means no delimiter and gives "[^]+?"; PATHNAME_OPTIONS give "[^\/]+?".
  std::string delimiter = options.delimiter ? std::string(1, options.delimiter) : std::string();
  return "[^" + escape_regexp(delimiter) + "]+?";
}

Part part_of(PartType type, std::string value = {}, PartModifier modifier = PartModifier::none) {
  Part part;
  part.type = type;
  part.value = std::move(value);
  part.modifier = modifier;
  return part;
}

PartModifier modifier_of(const Token* token) {
  if (!token) return PartModifier::none;
  if (token->value == "?") return PartModifier::optional;
  if (token->value == "*") return PartModifier::zero_or_more;
  // Any other value is "+", the only other value tokenize gives other_modifier.
  return PartModifier::one_or_more;
}

class PatternParser {
 public:
  PatternParser(std::vector<Token> tokens, const ComponentOptions& options, Encoder encoder)
      : tokens_(std::move(tokens)),
        options_(options),
        encode_(encoder),
        segment_regexp_(segment_wildcard_regexp(options)) {}

  base::Outcome<std::vector<Part>> run() {
    while (index_ < tokens_.size() && error_.empty()) step();
    if (!error_.empty()) return base::Fail{error_};
    return std::move(parts_);
  }

 private:
  void step() {
    // The order matters. A character before a name or wildcard may be its prefix, and "*" counts
    // as a wildcard only when no name precedes it; after a name it is a modifier.
    const Token* char_token = try_consume(TokenType::character);
    const Token* name_token = try_consume(TokenType::name);
    const Token* wildcard = try_consume_regexp_or_wildcard(name_token);
    if (name_token || wildcard) return named_part(char_token, name_token, wildcard);
    const Token* fixed = char_token ? char_token : try_consume(TokenType::escaped_character);
    if (fixed) {
      pending_ += fixed->value;
      return;
    }
    if (try_consume(TokenType::open)) return group();
    // Only the end token may stand here, so a stray "}" or a leading "?" fails.
    add_pending();
    if (!try_consume(TokenType::end)) fail("unexpected token");
  }

  // A character right before a name or wildcard is its prefix only when it
  // is the component's prefix character; otherwise it is fixed text.
  void named_part(const Token* char_token, const Token* name_token, const Token* wildcard) {
    std::string prefix = char_token ? std::string(char_token->value) : std::string();
    // With PATHNAME_OPTIONS, "/:id" keeps "/" as its prefix. HOSTNAME_OPTIONS have no prefix, so
    // in "a.:x" the "." goes to fixed text.
    if (!prefix.empty() && !(options_.prefix && prefix == std::string(1, options_.prefix))) {
      pending_ += prefix;
      prefix.clear();
    }
    add_pending();
    add_part(prefix, name_token, wildcard, "", try_consume_modifier());
  }

  void group() {
    // A group reads as "{prefix name-or-wildcard suffix}"; e.g. "{/:id}?" is an optional id with
    // prefix "/".
    std::string prefix = consume_text();
    const Token* name_token = try_consume(TokenType::name);
    const Token* wildcard = try_consume_regexp_or_wildcard(name_token);
    std::string suffix = consume_text();
    if (!try_consume(TokenType::close)) return fail("a group is not closed");
    add_part(prefix, name_token, wildcard, suffix, try_consume_modifier());
  }

  void add_part(const std::string& prefix, const Token* name_token, const Token* wildcard,
                const std::string& suffix, const Token* modifier_token) {
    PartModifier modifier = modifier_of(modifier_token);
    // A plain "{abc}" is just fixed text and joins pending_.
    if (!name_token && !wildcard && modifier == PartModifier::none) {
      pending_ += prefix;
      return;
    }
    add_pending();
    // A group with a modifier but no name or wildcard, like "{abc}?", becomes its own fixed_text
    // part with that modifier; an empty one adds nothing.
    if (!name_token && !wildcard) {
      if (!prefix.empty()) {
        parts_.push_back(part_of(PartType::fixed_text, encode(prefix), modifier));
      }
      return;
    }
    Part part = wildcard_part(wildcard);
    part.modifier = modifier;
    // Unnamed wildcards are numbered from 0 in order of appearance: "*" then "(\d+)" are named "0"
    // and "1".
    part.name = name_token ? std::string(name_token->value) : std::to_string(next_numeric_name_++);
    if (has_name(part.name)) return fail("duplicate group name " + part.name);
    part.prefix = encode(prefix);
    part.suffix = encode(suffix);
    parts_.push_back(std::move(part));
  }

  Part wildcard_part(const Token* wildcard) const {
    // A bare name uses the segment wildcard. A regexp equal to the segment or full wildcard is
    // stored as that type, so "(.*)" becomes full_wildcard.
    std::string regexp = !wildcard                               ? segment_regexp_
                         : wildcard->type == TokenType::asterisk ? std::string(FULL_WILDCARD_REGEXP)
                                                                 : std::string(wildcard->value);
    if (regexp == segment_regexp_) return part_of(PartType::segment_wildcard);
    if (regexp == FULL_WILDCARD_REGEXP) return part_of(PartType::full_wildcard);
    return part_of(PartType::regexp, regexp);
  }

  bool has_name(const std::string& name) const {
    return std::any_of(parts_.begin(), parts_.end(), [&](const Part& p) { return p.name == name; });
  }

  void add_pending() {
    if (pending_.empty()) return;
    std::string text = encode(pending_);
    pending_.clear();
    parts_.push_back(part_of(PartType::fixed_text, text));
  }

  std::string encode(const std::string& text) {
    // Empty text never reaches the encoder. On failure the first error is kept, an empty string is
    // returned, and run stops before the next step.
    if (text.empty()) return text;
    auto encoded = encode_(text);
    if (!encoded) {
      fail(encoded.error());
      return {};
    }
    return std::move(encoded).value();
  }

  std::string consume_text() {
    std::string text;
    for (;;) {
      const Token* token = try_consume(TokenType::character);
      if (!token) token = try_consume(TokenType::escaped_character);
      if (!token) return text;
      text += token->value;
    }
  }

  const Token* try_consume_regexp_or_wildcard(const Token* name_token) {
    const Token* token = try_consume(TokenType::regexp);
    if (!name_token && !token) token = try_consume(TokenType::asterisk);
    return token;
  }

  const Token* try_consume_modifier() {
    const Token* token = try_consume(TokenType::other_modifier);
    // After a name or group, "*" is the zero-or-more modifier, as in ":id*".
    return token ? token : try_consume(TokenType::asterisk);
  }

  const Token* try_consume(TokenType type) {
    if (index_ >= tokens_.size() || tokens_[index_].type != type) return nullptr;
    // The returned pointer stays valid because tokens_ is not changed after construction.
    return &tokens_[index_++];
  }

  void fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

  std::vector<Token> tokens_;
  ComponentOptions options_;
  Encoder encode_;
  std::string segment_regexp_;
  std::size_t index_ = 0;
  std::string pending_;
  std::vector<Part> parts_;
  int next_numeric_name_ = 0;
  std::string error_;
};

}  // namespace

base::Outcome<std::vector<Part>> parse_pattern_string(std::string_view input,
                                                      const ComponentOptions& options,
                                                      Encoder encode) {
  // Strict tokenizing fails on malformed syntax, giving its offset, instead of going on.
  auto tokens = tokenize(input, TokenizePolicy::strict);
  if (!tokens) return base::Fail{tokens.error()};
  return PatternParser(std::move(tokens).value(), options, encode).run();
}

}  // namespace webshell::acl
