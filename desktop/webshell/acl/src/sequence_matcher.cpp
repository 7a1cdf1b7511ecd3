#include "webshell/acl/sequence_matcher.hpp"

#include <algorithm>

namespace webshell::acl {

ByteSet any_byte() {
  return ByteSet().set();
}

ByteSet byte_set_of(std::string_view bytes) {
  ByteSet set;
  for (char byte : bytes) set.set(static_cast<unsigned char>(byte));
  return set;
}

void SequenceMatcher::add_once(const ByteSet& bytes) {
  steps_.push_back({bytes, false});
}

void SequenceMatcher::add_repeated(const ByteSet& bytes) {
  steps_.push_back({bytes, true});
}

void SequenceMatcher::add_literal(std::string_view text) {
  for (char byte : text) add_once(ByteSet().set(static_cast<unsigned char>(byte)));
}

// A repeated step may also be skipped, so reaching it reaches the next one.
void SequenceMatcher::follow_repeats(std::vector<char>& reached) const {
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    if (reached[i] && steps_[i].repeated) reached[i + 1] = 1;
  }
}

bool SequenceMatcher::matches(std::string_view text) const {
  std::vector<char> reached(steps_.size() + 1, 0);
  std::vector<char> next(steps_.size() + 1, 0);
  reached[0] = 1;
  follow_repeats(reached);
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    std::fill(next.begin(), next.end(), 0);
    bool any = false;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
      if (!reached[i] || !steps_[i].bytes.test(byte)) continue;
      next[steps_[i].repeated ? i : i + 1] = 1;
      any = true;
    }
    if (!any) return false;
    follow_repeats(next);
    reached.swap(next);
  }
  return reached[steps_.size()] != 0;
}

}  // namespace webshell::acl
