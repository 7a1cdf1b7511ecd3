#pragma once
// Whole-text matching against a sequence of steps, each a set of bytes taken
// once or any number of times. Label globs and URL pattern components both
// compile to one. Matching tracks every step that the text so far can have
// reached, so its cost is text length times step count, nothing recurses and
// no input can exhaust the stack.

#include <bitset>
#include <cstddef>
#include <string_view>
#include <vector>

namespace webshell::acl {

using ByteSet = std::bitset<256>;

ByteSet any_byte();
ByteSet byte_set_of(std::string_view bytes);

class SequenceMatcher {
 public:
  void add_once(const ByteSet& bytes);
  // Zero or more bytes, each one of `bytes`.
  void add_repeated(const ByteSet& bytes);
  void add_literal(std::string_view text);

  bool matches(std::string_view text) const;
  std::size_t step_count() const { return steps_.size(); }

 private:
  struct Step {
    ByteSet bytes;
    bool repeated = false;
  };
  void follow_repeats(std::vector<char>& reached) const;

  std::vector<Step> steps_;
};

}  // namespace webshell::acl
