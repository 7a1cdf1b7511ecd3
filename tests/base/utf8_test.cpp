#include "base/utf8.hpp"

#include "test_support/case_name.hpp"

#include <gtest/gtest.h>

namespace base {
namespace {

using vantrel::testing::PrintTo;

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

struct LossyCase {
  const char* name;
  std::string bytes;
  std::string text;
};

class Utf8Lossy : public ::testing::TestWithParam<LossyCase> {};

TEST_P(Utf8Lossy, ReplacesEachMaximalInvalidSubpart) {
  EXPECT_EQ(base::decode_utf8_lossy(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Lossy,
    ::testing::Values(LossyCase{"ascii", "plain /path", "plain /path"},
                      LossyCase{"four_byte_kept", "a\xF0\x9F\x98\x80z", "a\xF0\x9F\x98\x80z"},
                      LossyCase{"bad_continuation", "\xC3\x28", R + "("},
                      LossyCase{"cut_at_end", "ok\xE2\x82", "ok" + R},
                      LossyCase{"cut_before_ascii",
                                "\xF0\x9F\x98"
                                "A",
                                R + "A"},
                      LossyCase{"surrogate", "\xED\xA0\x80", R + R + R},
                      LossyCase{"overlong", "\xE0\x80\xAF", R + R + R},
                      LossyCase{"above_max", "\xF4\x90\x80\x80", R + R + R + R},
                      LossyCase{"lone_continuation", "\x80x", R + "x"},
                      LossyCase{"invalid_lead", "\xFF\xFE", R + R}),
    vantrel::testing::CaseName());

TEST(Utf8Error, NamesTheFirstBadByteAndPassesValidText) {
  EXPECT_EQ(base::utf8_error("caf\xC3\xA9 \xE2\x9C\x93"), std::nullopt);
  EXPECT_EQ(base::utf8_error("ab\xFF"
                             "cd"),
            "invalid UTF-8 sequence at byte 2");
  EXPECT_EQ(base::utf8_error("ab\xE2\x82"), "incomplete UTF-8 sequence at byte 2");
}

// Long ASCII runs are checked a word at a time; what follows them must be
// found at its exact byte, wherever it sits against the words.
struct AfterAsciiCase {
  const char* name;
  std::string inserted;
  std::string after;  // the text's end
  const char* error;  // the message without its byte number; nullptr for valid text
  std::string lossy;  // what decoding makes of the inserted bytes
};

class Utf8AfterAscii : public ::testing::TestWithParam<AfterAsciiCase> {};

TEST_P(Utf8AfterAscii, ReadsWhatFollowsAtItsExactByte) {
  const auto& c = GetParam();
  for (std::size_t offset = 0; offset <= 24; ++offset) {
    const std::string before(offset, 'a');
    const auto error =
        c.error ? std::optional<std::string>(c.error + std::to_string(offset)) : std::nullopt;
    EXPECT_EQ(base::utf8_error(before + c.inserted + c.after), error)
        << "after " << offset << " ASCII bytes";
    EXPECT_EQ(base::decode_utf8_lossy(before + c.inserted + c.after), before + c.lossy + c.after)
        << "after " << offset << " ASCII bytes";
  }
}

const std::string kTail = "0123456789 ascii to the end";

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8AfterAscii,
    ::testing::Values(
        AfterAsciiCase{"invalid_byte", "\xFF", kTail, "invalid UTF-8 sequence at byte ", R},
        AfterAsciiCase{"lone_continuation", "\x80", kTail, "invalid UTF-8 sequence at byte ", R},
        AfterAsciiCase{"bad_byte_then_valid", "\xC3\x28\xC3\xA9", kTail,
                       "invalid UTF-8 sequence at byte ", R + "(\xC3\xA9"},
        AfterAsciiCase{"cut_at_end", "\xE2\x82", "", "incomplete UTF-8 sequence at byte ", R},
        AfterAsciiCase{"three_byte_kept", "\xE2\x9C\x93", kTail, nullptr, "\xE2\x9C\x93"},
        AfterAsciiCase{"four_byte_kept", "\xF0\x9F\x98\x80", kTail, nullptr, "\xF0\x9F\x98\x80"},
        AfterAsciiCase{"ascii_only", "", kTail, nullptr, ""}),
    vantrel::testing::CaseName());

}  // namespace
}  // namespace base
