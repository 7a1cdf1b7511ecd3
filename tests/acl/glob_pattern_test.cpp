#include "webshell/acl/glob_pattern.hpp"

#include <gtest/gtest.h>

#include <string>

namespace webshell::acl {
namespace {

struct GlobCase {
  std::string pattern;
  std::string label;
  bool matches;
};

void PrintTo(const GlobCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.pattern) << " on ";
  if (c.label.size() <= 24) *os << testing::PrintToString(c.label);
  if (c.label.size() > 24) *os << c.label.size() << " bytes ending in " << c.label.back();
}

class GlobMatching : public testing::TestWithParam<GlobCase> {};

TEST_P(GlobMatching, MatchesTheWholeLabelByGlobRules) {
  const GlobCase& c = GetParam();
  auto glob = GlobPattern::compile(c.pattern);
  ASSERT_TRUE(glob) << glob.error();
  EXPECT_EQ(glob.value().matches(c.label), c.matches)
      << "pattern \"" << c.pattern << "\", label \"" << c.label << "\"";
  EXPECT_EQ(glob.value().text(), c.pattern);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, GlobMatching,
    testing::Values(
        // "main" has no wildcard: it matches the label "main" alone
        GlobCase{"main", "main", true}, GlobCase{"main", "Main", false},
        GlobCase{"main", "main ", false}, GlobCase{"main", "mainx", false},
        GlobCase{"main", "mai", false}, GlobCase{"main", "", false},
        GlobCase{"main", "other", false},
        // any run of bytes
        GlobCase{"*", "", true}, GlobCase{"*", "any/label:at-all", true},
        GlobCase{"ma*", "ma", true}, GlobCase{"ma*", "main", true}, GlobCase{"*n", "main", true},
        GlobCase{"m*n", "mn", true}, GlobCase{"m*n", "main", true}, GlobCase{"m*n", "mainx", false},
        GlobCase{"**", "x", true},
        // exactly one byte
        GlobCase{"m?in", "main", true}, GlobCase{"m?in", "min", false}, GlobCase{"?", "", false},
        // classes, ranges and their negation
        GlobCase{"[mn]ain", "nain", true}, GlobCase{"[mn]ain", "rain", false},
        GlobCase{"[!m]ain", "main", false}, GlobCase{"[!m]ain", "rain", true},
        GlobCase{"[^m]ain", "rain", true}, GlobCase{"[a-c]x", "bx", true},
        GlobCase{"[a-c]x", "dx", false}, GlobCase{"[]]", "]", true}, GlobCase{"[!]]", "]", false},
        GlobCase{"[a-]", "-", true}, GlobCase{"[*]", "*", true}, GlobCase{"[*]", "a", false},
        // many stars against a long label that almost matches: no blow-up
        GlobCase{"*a*a*a*a*a*a*a*b", std::string(20000, 'a'), false},
        GlobCase{"*a*a*a*a*a*a*a*b", std::string(20000, 'a') + "b", true}));

TEST(GlobCompile, MalformedClassesDoNotCompile) {
  for (std::string text : {"[main", "[", "[!", "ma[z-a]n"}) {
    auto glob = GlobPattern::compile(text);
    ASSERT_FALSE(glob) << text;
    EXPECT_NE(glob.error().find("\"" + text + "\""), std::string::npos) << glob.error();
  }
}

}  // namespace
}  // namespace webshell::acl
