#include "base/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace base {
namespace {

struct Sequence {
  std::size_t length = 0;  // bytes taken: the whole character, or the invalid part
  bool valid = false;
};

struct LeadRule {
  std::size_t length;
  std::uint8_t second_low, second_high;  // the second byte's range narrows per lead
};

// Table 3-7 of the Unicode standard: well-formed byte sequences.
bool lead_rule(std::uint8_t lead, LeadRule& rule) {
  if (lead >= 0xC2 && lead <= 0xDF)
    rule = {2, 0x80, 0xBF};
  else if (lead == 0xE0)
    rule = {3, 0xA0, 0xBF};
  else if (lead == 0xED)
    rule = {3, 0x80, 0x9F};
  else if (lead >= 0xE1 && lead <= 0xEF)
    rule = {3, 0x80, 0xBF};
  else if (lead == 0xF0)
    rule = {4, 0x90, 0xBF};
  else if (lead >= 0xF1 && lead <= 0xF3)
    rule = {4, 0x80, 0xBF};
  else if (lead == 0xF4)
    rule = {4, 0x80, 0x8F};
  else
    return false;
  return true;
}

std::uint8_t byte_at(std::string_view s, std::size_t i) {
  return static_cast<std::uint8_t>(s[i]);
}

// The character at i, or the maximal invalid subpart there.
Sequence next_sequence(std::string_view s, std::size_t i) {
  const std::uint8_t lead = byte_at(s, i);
  if (lead < 0x80) return {1, true};
  LeadRule rule{};
  if (!lead_rule(lead, rule)) return {1, false};
  for (std::size_t k = 1; k < rule.length; ++k) {
    if (i + k >= s.size()) return {k, false};
    const std::uint8_t b = byte_at(s, i + k);
    const std::uint8_t low = k == 1 ? rule.second_low : 0x80;
    const std::uint8_t high = k == 1 ? rule.second_high : 0xBF;
    if (b < low || b > high) return {k, false};
  }
  return {rule.length, true};
}

// Where the run of ASCII from i ends, to the nearest eight bytes: output is
// mostly ASCII, and a word at a time is checked faster than byte by byte.
// What is left is read character by character, so every result is the same.
std::size_t ascii_words_end(std::string_view s, std::size_t i) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  for (std::uint64_t word = 0; i + sizeof word <= s.size(); i += sizeof word) {
    std::memcpy(&word, s.data() + i, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  return i;
}

}  // namespace

std::string decode_utf8_lossy(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t ascii_end = ascii_words_end(bytes, i);
    text.append(bytes.substr(i, ascii_end - i));
    i = ascii_end;
    if (i == bytes.size()) break;
    const Sequence seq = next_sequence(bytes, i);
    if (seq.valid)
      text.append(bytes.substr(i, seq.length));
    else
      text.append("\xEF\xBF\xBD");
    i += seq.length;
  }
  return text;
}

std::optional<std::string> utf8_error(std::string_view bytes) {
  std::size_t i = ascii_words_end(bytes, 0);
  while (i < bytes.size()) {
    const Sequence seq = next_sequence(bytes, i);
    if (!seq.valid) {
      const bool cut_short = i + seq.length == bytes.size() && seq.length > 1;
      return (cut_short ? "incomplete UTF-8 sequence at byte "
                        : "invalid UTF-8 sequence at byte ") +
             std::to_string(i);
    }
    i = ascii_words_end(bytes, i + seq.length);
  }
  return std::nullopt;
}

std::string path_text(const std::filesystem::path& path) {
  return decode_utf8_lossy(path.native());
}

}  // namespace base
