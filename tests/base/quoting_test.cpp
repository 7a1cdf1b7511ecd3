#include "base/quoting.hpp"
#include "runtime/child_process.hpp"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(ShellSingleQuote, WrapsInApostrophesAndSplicesEachApostrophe) {
  EXPECT_EQ(base::shell_single_quote(""), "''");
  EXPECT_EQ(base::shell_single_quote("a b"), "'a b'");
  EXPECT_EQ(base::shell_single_quote("it's"), R"('it'\''s')");
  EXPECT_EQ(base::shell_single_quote("''"), R"(''\'''\''')");
  EXPECT_EQ(base::shell_single_quote("$HOME \"x\" \\n"), "'$HOME \"x\" \\n'");
}

// The shell must turn the word back into exactly the text: nothing expanded,
// split or lost.
class ShellWordRoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(ShellWordRoundTrip, RealShellGivesBackTheText) {
  const std::string text = GetParam();
  auto run = runtime::run_blocking(
      {"sh", {"sh", "-c", "printf %s " + base::shell_single_quote(text)}, {}, {}});
  ASSERT_FALSE(run.spawn_error);
  EXPECT_EQ(run.output.out, text);
  EXPECT_EQ(run.output.exit_code, 0) << run.output.err;
}

INSTANTIATE_TEST_SUITE_P(
    HardTexts, ShellWordRoundTrip,
    ::testing::Values(std::string("it's a 'test'"), std::string("$HOME $(id -u) `id`"),
                      std::string("a;b|c&d>e"), std::string("line one\nline two"),
                      std::string("back\\slash \"dq\""), std::string("*?[a]~"),
                      std::string("caf\xC3\xA9 \xE2\x9C\x93"), std::string("-n")));

TEST(AppleScriptEscape, BackslashesQuotesAndBackslashesOnly) {
  EXPECT_EQ(base::applescript_escape(""), "");
  EXPECT_EQ(base::applescript_escape(R"(say "hi")"), R"(say \"hi\")");
  EXPECT_EQ(base::applescript_escape(R"(a\b)"), R"(a\\b)");
  EXPECT_EQ(base::applescript_escape("\\\""), "\\\\\\\"");
  EXPECT_EQ(base::applescript_escape("l1\nl2\t'\xC3\xA9'"), "l1\nl2\t'\xC3\xA9'");
}

}  // namespace
}  // namespace base
