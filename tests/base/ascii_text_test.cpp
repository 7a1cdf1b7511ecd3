#include "base/ascii_text.hpp"

#include "test_support/case_name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace {

using vantrel::testing::PrintTo;

// A text and what it becomes: lowered, or trimmed.
struct TextCase {
  const char* name;
  std::string text;
  std::string expected;
};

class AsciiLower : public ::testing::TestWithParam<TextCase> {};

TEST_P(AsciiLower, LowersOnlyTheLettersAToZ) {
  EXPECT_EQ(ascii_lower(GetParam().text), GetParam().expected);
}

// "@" and "[" stand just outside A to Z, "`" and "{" just outside a to z.
INSTANTIATE_TEST_SUITE_P(
    Table, AsciiLower,
    ::testing::Values(TextCase{"mixed_case", "HTTPS://App.Example", "https://app.example"},
                      TextCase{"neighbours_of_the_letters_kept", "@AZ[`az{", "@az[`az{"},
                      TextCase{"utf8_kept", "\xC3\x84X\xC3\xA4", "\xC3\x84x\xC3\xA4"},
                      TextCase{"latin1_byte_kept", "\xC4\xD6", "\xC4\xD6"},
                      TextCase{"nul_kept", std::string("A\0B", 3), std::string("a\0b", 3)},
                      TextCase{"empty", "", ""}),
    vantrel::testing::CaseName());

// Every byte, sorted by the two classes: only A to Z, a to z and 0 to 9
// belong, the bytes next to them and every byte past ASCII do not.
TEST(AsciiClasses, HoldExactlyTheLettersAndTheDigits) {
  std::string letters;
  std::string digits;
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    if (is_ascii_alpha(c)) letters += c;
    if (is_ascii_digit(c)) digits += c;
  }
  EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(digits, "0123456789");
}

struct PrefixCase {
  const char* name;
  std::string text;
  std::string prefix;
  bool starts;
};

class AsciiPrefix : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(AsciiPrefix, MatchesLettersInEitherCase) {
  EXPECT_EQ(starts_with_ascii_ci(GetParam().text, GetParam().prefix), GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AsciiPrefix,
    ::testing::Values(PrefixCase{"same_case", "location: /a", "location:", true},
                      PrefixCase{"upper_text", "LOCATION: /a", "location:", true},
                      PrefixCase{"upper_prefix", "Location: /a", "LOCATION:", true},
                      PrefixCase{"whole_text", "location:", "location:", true},
                      PrefixCase{"text_shorter", "location", "location:", false},
                      PrefixCase{"elsewhere_in_text", "x-location: /a", "location:", false},
                      PrefixCase{"neighbour_is_no_letter", "@", "`", false},
                      PrefixCase{"utf8_not_folded", "\xC3\x84x", "\xC3\xA4", false},
                      PrefixCase{"empty_prefix", "anything", "", true}),
    vantrel::testing::CaseName());

class BlankTrim : public ::testing::TestWithParam<TextCase> {};

TEST_P(BlankTrim, StripsSpacesAndTabsAtBothEndsOnly) {
  EXPECT_EQ(trim_blanks(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlankTrim,
    ::testing::Values(TextCase{"spaces_and_tabs", " \tcharset=utf-8 \t", "charset=utf-8"},
                      TextCase{"inner_kept", " a \t b ", "a \t b"},
                      TextCase{"all_blank", " \t \t", ""},
                      TextCase{"line_ends_kept", "\r\n x \n", "\r\n x \n"},
                      TextCase{"other_white_space_kept", "\v\f x\xC2\xA0", "\v\f x\xC2\xA0"},
                      TextCase{"empty", "", ""}),
    vantrel::testing::CaseName());

}  // namespace
}  // namespace base
