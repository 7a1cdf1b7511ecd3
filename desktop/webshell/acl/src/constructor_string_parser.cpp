// Cuts a URL pattern constructor string ("https://*.example.com/a?b#c") into
// its components with the standard's state machine over lenient tokens.

#include "webshell/acl/constructor_string_parser.hpp"

#include "component_compiler.hpp"
#include "component_encoders.hpp"
#include "constructor_tokens.hpp"
#include "pattern_tokenizer.hpp"
#include "url_text.hpp"

#include <algorithm>
#include <initializer_list>

namespace webshell::acl {
namespace {

// field() indexes its table by the numeric value of a state, so this order and that table must
// match; done has no entry there.
enum class State {
  init,
  protocol,
  authority,
  username,
  password,
  hostname,
  port,
  pathname,
  search,
  hash,
  done
};

bool one_of(State state, std::initializer_list<State> states) {
  return std::ranges::find(states, state) != states.end();
}

// Walks the tokens once, but may rewind to the start of the current component and read it again in
// another state, e.g. from init to protocol on ':' or from authority to hostname. result_ collects
// each component's raw text as it ends, and a set error_ stops the walk.
class ConstructorStringParser {
 public:
  ConstructorStringParser(std::string_view input, std::vector<Token> tokens)
      : input_(input), tokens_(std::move(tokens)) {}

  base::Outcome<UrlPatternInit> run() {
    while (token_index_ < tokens_.size() && error_.empty()) {
      token_increment_ = 1;
      if (tokens_.at(token_index_).type == TokenType::end) {
        if (!at_end()) break;
      } else if (!in_group()) {
        step();
      }
      token_index_ += token_increment_;
    }
    if (!error_.empty()) return base::Fail{error_};
    if (result_.hostname && !result_.port) result_.port = "";
    return result_;
  }

 private:
  // Returns false once the whole string has been read.
  bool at_end() {
    // No ':' was seen in the whole string, so it is read again from the start as a relative
    // pattern: "#h" as hash, "?q" as search, anything else as pathname.
    if (state_ == State::init) {
      rewind();
      if (is_hash_prefix()) {
        change_state(State::hash, 1);
      } else if (is_search_prefix()) {
        change_state(State::search, 1);
      } else {
        change_state(State::pathname, 0);
      }
      return true;
    }
    if (state_ == State::authority) {
      rewind_and_set_state(State::hostname);
      return true;
    }
    change_state(State::done, 0);
    return false;
  }

  // Inside "{...}" nothing ends a component; returns true while inside.
  bool in_group() {
    // An open brace never reaches step. A close brace is passed on, where is_char refuses it
    // because it is not a character token.
    if (tokens_.at(token_index_).type == TokenType::open) {
      ++group_depth_;
      return true;
    }
    if (group_depth_ == 0) return false;
    if (tokens_.at(token_index_).type != TokenType::close) return true;
    --group_depth_;
    return false;
  }

  void step() {
    switch (state_) {
      case State::init:
        // init only looks for the protocol's ':'; on finding it, the same tokens are read again as
        // the protocol.
        if (is_char(token_index_, ':')) rewind_and_set_state(State::protocol);
        break;
      case State::protocol:
        if (is_char(token_index_, ':')) after_protocol();
        break;
      case State::authority:
        // '@' means the authority holds user info; otherwise '/', '?' or '#' ends a host-only
        // authority, which is read again as hostname.
        if (is_char(token_index_, '@')) {
          rewind_and_set_state(State::username);
        } else if (is_char(token_index_, '/') || is_search_prefix() || is_hash_prefix()) {
          rewind_and_set_state(State::hostname);
        }
        break;
      case State::username:
        if (is_char(token_index_, ':')) {
          change_state(State::password, 1);
        } else if (is_char(token_index_, '@')) {
          change_state(State::hostname, 1);
        }
        break;
      case State::password:
        if (is_char(token_index_, '@')) change_state(State::hostname, 1);
        break;
      case State::hostname:
        hostname_step();
        break;
      case State::port:
        // The fallthroughs let a port end at '/', '?' or '#', a path at '?' or '#', and a search
        // at '#'.
        if (is_char(token_index_, '/')) return change_state(State::pathname, 0);
        [[fallthrough]];
      case State::pathname:
        if (is_search_prefix()) return change_state(State::search, 1);
        [[fallthrough]];
      case State::search:
        if (is_hash_prefix()) change_state(State::hash, 1);
        break;
      case State::hash:
      case State::done:
        break;
    }
  }

  void after_protocol() {
    if (!compute_protocol_is_special()) return;
    if (is_char(token_index_ + 1, '/') && is_char(token_index_ + 2, '/')) {
      change_state(State::authority, 3);
    } else {
      change_state(protocol_is_special_ ? State::authority : State::pathname, 1);
    }
  }

  void hostname_step() {
    // Brackets are counted so that the ':' of an IPv6 literal, as in "[::1]:8080", is not taken
    // for the port separator.
    if (is_char(token_index_, '[')) {
      ++ipv6_depth_;
    } else if (is_char(token_index_, ']')) {
      --ipv6_depth_;
    } else if (is_char(token_index_, ':') && ipv6_depth_ == 0) {
      change_state(State::port, 1);
    } else if (is_char(token_index_, '/')) {
      change_state(State::pathname, 0);
    } else if (is_search_prefix()) {
      change_state(State::search, 1);
    } else if (is_hash_prefix()) {
      change_state(State::hash, 1);
    }
  }

  // Returns false, with error_ set, when the protocol text does not compile. Otherwise
  // protocol_is_special_ records whether the compiled protocol matches any name in
  // SPECIAL_SCHEMES.
  bool compute_protocol_is_special() {
    auto protocol = compile_component(component_text(), DEFAULT_OPTIONS, encode_protocol);
    if (!protocol) {
      error_ = "protocol: " + protocol.error();
      return false;
    }
    protocol_is_special_ = false;
    for (std::string_view scheme : SPECIAL_SCHEMES) {
      if (protocol.value().matches(scheme)) protocol_is_special_ = true;
    }
    return true;
  }

  void change_state(State next, std::size_t skip) {
    // init and authority have no field of their own, and field() has no entry for done.
    if (!one_of(state_, {State::init, State::authority, State::done})) {
      field(state_) = component_text();
    }
    // Leaving init only restarts the reading, so nothing is filled.
    if (state_ != State::init && next != State::done) fill_skipped(next);
    state_ = next;
    // The skipped tokens are separators, e.g. 3 for "://", so the next component starts after
    // them.
    token_index_ += skip;
    component_start_ = token_index_;
    token_increment_ = 0;
  }

  // Components that lie between the one just read and the next one get
  // their empty value ("/" for the path of a special scheme).
  void fill_skipped(State next) {
    using S = State;
    bool before_host = one_of(state_, {S::protocol, S::authority, S::username, S::password});
    bool before_path = before_host || one_of(state_, {S::hostname, S::port});
    bool before_search = before_path || state_ == S::pathname;
    if (before_host && one_of(next, {S::port, S::pathname, S::search, S::hash}) &&
        !result_.hostname) {
      result_.hostname = "";
    }
    if (before_path && one_of(next, {S::search, S::hash}) && !result_.pathname) {
      result_.pathname = protocol_is_special_ ? "/" : "";
    }
    if (before_search && next == S::hash && !result_.search) result_.search = "";
  }

  // The result field that a state reads; only called for states that read one.
  std::optional<std::string>& field(State state) {
    static constexpr std::optional<std::string> UrlPatternInit::*FIELDS[] = {
        nullptr,
        &UrlPatternInit::protocol,
        nullptr,
        &UrlPatternInit::username,
        &UrlPatternInit::password,
        &UrlPatternInit::hostname,
        &UrlPatternInit::port,
        &UrlPatternInit::pathname,
        &UrlPatternInit::search,
        &UrlPatternInit::hash};
    // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult): see above
    return result_.*FIELDS[static_cast<std::size_t>(state)];
  }

  std::string component_text() const {
    // Text runs from the component's first token up to, not including, the current one; past the
    // end, `at` yields the end token, whose index is the input's length.
    std::size_t start = tokens_.at(component_start_).index;
    std::size_t end = tokens_.at(token_index_).index;
    return std::string(input_.substr(start, end - start));
  }

  void rewind() {
    token_index_ = component_start_;
    token_increment_ = 0;
  }

  void rewind_and_set_state(State state) {
    rewind();
    state_ = state;
  }

  bool is_char(std::size_t index, char c) const { return tokens_.is_char(index, c); }
  bool is_search_prefix() const { return tokens_.is_search_prefix(token_index_); }
  bool is_hash_prefix() const { return is_char(token_index_, '#'); }

  std::string_view input_;
  ConstructorTokens tokens_;
  UrlPatternInit result_;
  State state_ = State::init;
  std::size_t token_index_ = 0;
  std::size_t token_increment_ = 1;
  // Token index where the component being read starts; rewind returns here.
  std::size_t component_start_ = 0;
  int group_depth_ = 0;
  int ipv6_depth_ = 0;
  // Also chooses "/" over "" as the empty path in fill_skipped.
  bool protocol_is_special_ = false;
  std::string error_;
};

}  // namespace

base::Outcome<UrlPatternInit> parse_constructor_string(std::string_view text) {
  auto tokens = tokenize(text, TokenizePolicy::lenient);
  if (!tokens) return base::Fail{tokens.error()};
  return ConstructorStringParser(text, std::move(tokens).value()).run();
}

}  // namespace webshell::acl
