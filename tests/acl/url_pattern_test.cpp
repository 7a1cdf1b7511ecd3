#include "webshell/acl/url_pattern.hpp"
#include "webshell/acl/constructor_string_parser.hpp"
#include "webshell/acl/remote_url_pattern.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace webshell::acl {
namespace {

using Text = std::optional<std::string>;
constexpr std::nullopt_t ABSENT = std::nullopt;

std::string describe(const UrlPatternInit& init) {
  std::string out;
  for (const Text& part : {init.protocol, init.username, init.password, init.hostname, init.port,
                           init.pathname, init.search, init.hash}) {
    out += part ? "\"" + *part + "\" " : "- ";
  }
  return out;
}

struct ParseCase {
  std::string text;
  UrlPatternInit expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.text);
}

class ConstructorStrings : public testing::TestWithParam<ParseCase> {};

TEST_P(ConstructorStrings, CutIntoTheStandardsComponents) {
  auto parsed = parse_constructor_string(GetParam().text);
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(describe(parsed.value()), describe(GetParam().expected)) << GetParam().text;
}

// Fields: protocol, username, password, hostname, port, pathname, search, hash.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConstructorStrings,
    testing::Values(
        // a host without a port gets the port "", the default port's form
        ParseCase{"https://app.vantrel.ai",
                  {"https", ABSENT, ABSENT, "app.vantrel.ai", "", ABSENT, ABSENT, ABSENT}},
        ParseCase{"https://*.vantrel.ai",
                  {"https", ABSENT, ABSENT, "*.vantrel.ai", "", ABSENT, ABSENT, ABSENT}},
        ParseCase{"https://app.vantrel.ai/",
                  {"https", ABSENT, ABSENT, "app.vantrel.ai", "", "/", ABSENT, ABSENT}},
        ParseCase{"https://app.vantrel.ai:8443/a?b#c",
                  {"https", ABSENT, ABSENT, "app.vantrel.ai", "8443", "/a", "b", "c"}},
        // a query or fragment right after the host gives a special scheme the path "/"
        ParseCase{"https://app.vantrel.ai?x",
                  {"https", ABSENT, ABSENT, "app.vantrel.ai", "", "/", "x", ABSENT}},
        ParseCase{"https://app.vantrel.ai#h",
                  {"https", ABSENT, ABSENT, "app.vantrel.ai", "", "/", "", "h"}},
        // ":p" would be a named group: a password is given after an escaped colon
        ParseCase{"https://u\\:p@app.vantrel.ai",
                  {"https", "u", "p", "app.vantrel.ai", "", ABSENT, ABSENT, ABSENT}},
        ParseCase{"https://*:*@app.vantrel.ai",
                  {"https", "*", "*", "app.vantrel.ai", "", ABSENT, ABSENT, ABSENT}},
        // ":sub" is a named group, not the start of a port
        ParseCase{"https://:sub.vantrel.ai/x",
                  {"https", ABSENT, ABSENT, ":sub.vantrel.ai", "", "/x", ABSENT, ABSENT}},
        ParseCase{"https://[::1]:99/",
                  {"https", ABSENT, ABSENT, "[::1]", "99", "/", ABSENT, ABSENT}},
        ParseCase{"https://app.vantrel.ai/{a?b}#c",
                  {"https", ABSENT, ABSENT, "app.vantrel.ai", "", "/{a?b}", "", "c"}},
        // no authority: what follows the scheme is the path
        ParseCase{"data\\:text/plain",
                  {"data", ABSENT, ABSENT, "", "", "text/plain", ABSENT, ABSENT}},
        // ":text" is a named group, so nothing here ends a protocol
        ParseCase{"data:text/plain",
                  {ABSENT, ABSENT, ABSENT, ABSENT, ABSENT, "data:text/plain", ABSENT, ABSENT}}));

struct MatchCase {
  std::string pattern;
  std::string url;
  bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.pattern) << " on " << testing::PrintToString(c.url);
}

void expect_match(const base::Outcome<UrlPattern>& pattern, const MatchCase& c) {
  ASSERT_TRUE(pattern) << pattern.error();
  EXPECT_EQ(pattern.value().matches(c.url), c.matches) << c.pattern << " against " << c.url;
}

// As the standard alone reads a constructor string, without the widening.
base::Outcome<UrlPattern> standard_pattern(std::string_view text) {
  auto init = parse_constructor_string(text);
  if (!init) return base::Fail{init.error()};
  return UrlPattern::compile(init.value());
}

class RemotePatterns : public testing::TestWithParam<MatchCase> {};

TEST_P(RemotePatterns, MatchPagesOfTheirOriginAtAnyPath) {
  expect_match(compile_remote_url_pattern(GetParam().pattern), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    MainHost, RemotePatterns,
    testing::Values(
        MatchCase{"https://app.vantrel.ai", "https://app.vantrel.ai/any/path?q#h", true},
        MatchCase{"https://app.vantrel.ai", "https://app.vantrel.ai", true},
        MatchCase{"https://app.vantrel.ai", "https://APP.VANTREL.AI/", true},
        MatchCase{"https://app.vantrel.ai", "https://app.vantrel.ai:443/", true},
        MatchCase{"https://app.vantrel.ai", "https://evil.example@app.vantrel.ai/", true},
        MatchCase{"https://app.vantrel.ai", "https://app.vantrel.ai:8443/", false},
        MatchCase{"https://app.vantrel.ai", "http://app.vantrel.ai/", false},
        MatchCase{"https://app.vantrel.ai", "wss://app.vantrel.ai/", false},
        MatchCase{"https://app.vantrel.ai", "https://vantrel.ai/", false},
        MatchCase{"https://app.vantrel.ai", "https://x.app.vantrel.ai/", false},
        MatchCase{"https://app.vantrel.ai", "https://app.vantrel.ai./", false},
        MatchCase{"https://app.vantrel.ai", "https://app.vantrel.ai.evil.example/", false},
        MatchCase{"https://app.vantrel.ai", "https://app.vantrel.ai@evil.example/", false},
        MatchCase{"https://app.vantrel.ai", "blob:https://app.vantrel.ai/1234", false},
        MatchCase{"https://app.vantrel.ai", "not a url", false},
        // the path, query and fragment are widened when empty or "/"
        MatchCase{"https://app.vantrel.ai/", "https://app.vantrel.ai/deep/page", true},
        MatchCase{"https://app.vantrel.ai/?#", "https://app.vantrel.ai/p?q#h", true},
        MatchCase{"https://app.vantrel.ai/docs", "https://app.vantrel.ai/docs?q#h", true},
        MatchCase{"https://app.vantrel.ai/docs", "https://app.vantrel.ai/docs/x", false}));

// The host wildcard covers any run of labels, but not the bare domain.
INSTANTIATE_TEST_SUITE_P(
    Subdomains, RemotePatterns,
    testing::Values(MatchCase{"https://*.vantrel.ai", "https://a.b.vantrel.ai/", true},
                    MatchCase{"https://*.vantrel.ai", "https://app.vantrel.ai/x?y#z", true},
                    MatchCase{"https://*.vantrel.ai", "https://vantrel.ai/", false},
                    MatchCase{"https://*.vantrel.ai", "https://xvantrel.ai/", false},
                    MatchCase{"https://*.vantrel.ai", "https://a.vantrel.ai:8443/", false},
                    MatchCase{"https://*.vantrel.ai", "https://a.vantrel.ai.evil.example/", false},
                    MatchCase{"https://*.vantrel.ai", "https://a.vantrel.ai@evil.example/", false},
                    MatchCase{"https://*.vantrel.ai", "http://a.vantrel.ai/", false}));

class StandardPatterns : public testing::TestWithParam<MatchCase> {};

TEST_P(StandardPatterns, MatchByTheStandardsComponentRules) {
  expect_match(standard_pattern(GetParam().pattern), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Components, StandardPatterns,
    testing::Values(
        // a named segment stops at the component's delimiter
        MatchCase{"https://:sub.vantrel.ai", "https://a.vantrel.ai/", true},
        MatchCase{"https://:sub.vantrel.ai", "https://a.b.vantrel.ai/", false},
        MatchCase{"https://app.vantrel.ai/users/:id", "https://app.vantrel.ai/users/42", true},
        MatchCase{"https://app.vantrel.ai/users/:id", "https://app.vantrel.ai/users/4/2", false},
        MatchCase{"https://app.vantrel.ai/users/:id", "https://app.vantrel.ai/users/", false},
        MatchCase{"https://app.vantrel.ai/docs/*", "https://app.vantrel.ai/docs/a/b", true},
        MatchCase{"https://app.vantrel.ai/docs/*", "https://app.vantrel.ai/doc", false},
        // "/" alone is an exact path when nothing widens it
        MatchCase{"https://app.vantrel.ai/", "https://app.vantrel.ai/", true},
        MatchCase{"https://app.vantrel.ai/", "https://app.vantrel.ai/x", false},
        // a given default port is the same as none
        MatchCase{"https://app.vantrel.ai:443", "https://app.vantrel.ai/", true},
        MatchCase{"https://app.vantrel.ai:8443", "https://app.vantrel.ai:8443/", true},
        MatchCase{"https://app.vantrel.ai:8443", "https://app.vantrel.ai/", false},
        // fixed text is canonicalized like a URL
        MatchCase{"HTTPS://App.Vantrel.AI", "https://app.vantrel.ai/", true},
        MatchCase{"https://app.vantrel.ai/a b", "https://app.vantrel.ai/a%20b", true},
        MatchCase{"https://app.vantrel.ai/\\:x", "https://app.vantrel.ai/:x", true},
        MatchCase{"https://*:*@app.vantrel.ai", "https://u:p@app.vantrel.ai/", true}));

TEST(UrlPatternCompile, UnsupportedOrInvalidPatternsDoNotCompile) {
  for (std::string text : {
           "/relative/only",                 // no protocol and no base URL
           "3ttp://app.vantrel.ai",          // not a scheme
           "https://app.vantrel.ai/(\\d+)",  // regular expression group
           "https://app.vantrel.ai/:id?",    // modifier
           "https://app.vantrel.ai/{x}*",    // modifier on a group
           "https://app.vantrel.ai/:a/:a",   // duplicate name
           "https://app.vantrel.ai/(",       // malformed group
           "https://app.vantrel.ai/a}",      // unmatched brace
           "https://[::1]",                  // IPv6 host
           "https://caf\xc3\xa9.example",    // international host name
           "https://a%2eb.example",          // escaped host
           "https://1.2.3.4",                // address host
           "https://app.vantrel.ai:80x",     // port that is not a number
           "https://app.vantrel.ai:70000",   // port out of range
           "https://app.vantrel.ai/a/../b",  // dot segment
       }) {
    auto pattern = compile_remote_url_pattern(text);
    ASSERT_FALSE(pattern) << text;
    EXPECT_NE(pattern.error().find(text), std::string::npos) << pattern.error();
  }
}

// Patterns and URLs of any length are matched without recursion.
TEST(UrlPatternMatch, LongUrlsMatchWithoutExhaustingTheStack) {
  auto main_host = compile_remote_url_pattern("https://app.vantrel.ai");
  auto subdomains = compile_remote_url_pattern("https://*.vantrel.ai");
  ASSERT_TRUE(main_host && subdomains);
  std::string long_path = "https://app.vantrel.ai/" + std::string(1 << 20, 'a') + "?q#h";
  EXPECT_TRUE(main_host.value().matches(long_path));
  std::string deep_host = "https://";
  for (int i = 0; i < 100000; ++i) deep_host += "a.";
  EXPECT_TRUE(subdomains.value().matches(deep_host + "vantrel.ai/"));
  EXPECT_FALSE(subdomains.value().matches(deep_host + "vantrel.ai.evil.example/"));
}

}  // namespace
}  // namespace webshell::acl
