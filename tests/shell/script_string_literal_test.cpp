#include "shell/window/script_string_literal.hpp"
#include "test_support/case_name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::shell {
namespace {

using vantrel::testing::PrintTo;

struct LiteralCase {
  const char* name;
  std::string text;
  std::string literal;
};

class ScriptStringLiteral : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(ScriptStringLiteral, WritesEachCharacterAsTheScriptNeedsIt) {
  const auto& c = GetParam();
  EXPECT_EQ(script_string_literal(c.text), c.literal) << c.name;
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptStringLiteral,
    ::testing::Values(LiteralCase{"empty", "", R"("")"},
                      LiteralCase{"plain URL", "https://app.vantrel.ai/setup?mode=switch",
                                  R"("https://app.vantrel.ai/setup?mode=switch")"},
                      LiteralCase{"quotation mark", "a\"b", R"("a\"b")"},
                      LiteralCase{"reverse solidus", "a\\b", R"("a\\b")"},
                      LiteralCase{"tab, CR, LF", "\t\r\n", R"("\t\r\n")"},
                      LiteralCase{"NUL", "a\0b"s, R"("a\0b")"},
                      LiteralCase{"NUL at the end", "a\0"s, R"("a\0")"},
                      // "\01" would be an octal escape, a syntax error in strict mode.
                      LiteralCase{"NUL before a digit",
                                  "\0"s
                                  "1",
                                  R"("\u{0}1")"},
                      LiteralCase{"other C0 control", "\x01\x1f", R"("\u{1}\u{1f}")"},
                      LiteralCase{"DEL and a C1 control", "\x7f\u0085", R"("\u{7f}\u{85}")"},
                      LiteralCase{"the blank stays", "a b", R"("a b")"},
                      LiteralCase{"no-break space U+00A0", "\u00a0", R"("\u{a0}")"},
                      LiteralCase{"ideographic space U+3000", "\u3000", R"("\u{3000}")"},
                      LiteralCase{"zero width space U+200B (format)", "\u200b", R"("\u{200b}")"},
                      LiteralCase{"byte order mark U+FEFF (format)", "\ufeff", R"("\u{feff}")"},
                      LiteralCase{"line separator U+2028", "\u2028", R"("\u{2028}")"},
                      LiteralCase{"paragraph separator U+2029", "\u2029", R"("\u{2029}")"},
                      LiteralCase{"private use U+E000", "\ue000", R"("\u{e000}")"},
                      LiteralCase{"private use plane 15", "\U000F0000", R"("\u{f0000}")"},
                      LiteralCase{"combining acute U+0301 (Grapheme_Extend)", "e\u0301",
                                  R"("e\u{301}")"},
                      LiteralCase{"zero width joiner U+200D (format)", "\u200d", R"("\u{200d}")"},
                      LiteralCase{"unassigned U+0378", "\u0378", R"("\u{378}")"},
                      LiteralCase{"unassigned in plane 3", "\U0003FFFD", R"("\u{3fffd}")"},
                      LiteralCase{"apostrophe unchanged", "it's", R"("it's")"},
                      LiteralCase{"letters beyond ASCII unchanged", "Zoë Ελλάδα 東京 😀",
                                  R"("Zoë Ελλάδα 東京 😀")"},
                      LiteralCase{"ill-formed UTF-8 becomes U+FFFD",
                                  "a\xff"
                                  "b",
                                  "\"a\uFFFDb\""}));

}  // namespace
}  // namespace vantrel::shell
