#include "webshell/acl/url_splitter.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace webshell::acl {
namespace {

struct SplitCase {
  std::string url;
  std::optional<UrlComponents> expected;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.url);
}

std::string describe(const UrlComponents& c) {
  return c.protocol + " | " + c.username + " | " + c.password + " | " + c.hostname + " | " +
         c.port + " | " + c.pathname + " | " + c.search + " | " + c.hash;
}

UrlComponents https(std::string host, std::string port = "", std::string path = "/") {
  return {"https", "", "", std::move(host), std::move(port), std::move(path), "", ""};
}

class UrlSplitting : public testing::TestWithParam<SplitCase> {};

TEST_P(UrlSplitting, GivesTheCanonicalComponentsOrNone) {
  const SplitCase& c = GetParam();
  auto split = split_url(c.url);
  if (!c.expected) {
    EXPECT_FALSE(split) << c.url << " split into " << describe(*split);
    return;
  }
  ASSERT_TRUE(split) << c.url;
  EXPECT_EQ(describe(*split), describe(*c.expected)) << c.url;
}

INSTANTIATE_TEST_SUITE_P(
    CanonicalUrls, UrlSplitting,
    testing::Values(
        SplitCase{"https://app.vantrel.ai/any/path?q#h",
                  UrlComponents{"https", "", "", "app.vantrel.ai", "", "/any/path", "q", "h"}},
        SplitCase{"https://app.vantrel.ai", https("app.vantrel.ai")},
        SplitCase{"https://app.vantrel.ai/?#", https("app.vantrel.ai")},
        SplitCase{"https://a.b.vantrel.ai/", https("a.b.vantrel.ai")},
        SplitCase{"https://app.vantrel.ai:8443/", https("app.vantrel.ai", "8443")},
        SplitCase{"https://127.0.0.1/", https("127.0.0.1")},
        SplitCase{"https://[::1]:8080/", https("[::1]", "8080")},
        SplitCase{"https://evil.example@app.vantrel.ai/",
                  UrlComponents{"https", "evil.example", "", "app.vantrel.ai", "", "/", "", ""}},
        SplitCase{"https://u:p:w@app.vantrel.ai/",
                  UrlComponents{"https", "u", "p:w", "app.vantrel.ai", "", "/", "", ""}},
        SplitCase{"app://localhost/index.html",
                  UrlComponents{"app", "", "", "localhost", "", "/index.html", "", ""}},
        SplitCase{"about:blank", UrlComponents{"about", "", "", "", "", "blank", "", ""}},
        SplitCase{"file:///tmp/x", UrlComponents{"file", "", "", "", "", "/tmp/x", "", ""}},
        SplitCase{"https://app.vantrel.ai/a#b?c",
                  UrlComponents{"https", "", "", "app.vantrel.ai", "", "/a", "", "b?c"}}));

// What canonicalization would have changed is changed the same way.
INSTANTIATE_TEST_SUITE_P(
    Normalised, UrlSplitting,
    testing::Values(SplitCase{"HTTPS://APP.Vantrel.AI/Path", https("app.vantrel.ai", "", "/Path")},
                    SplitCase{"https://app.vantrel.ai:443/", https("app.vantrel.ai")},
                    SplitCase{"https://app.vantrel.ai:000443/", https("app.vantrel.ai")},
                    SplitCase{"https://app.vantrel.ai:/", https("app.vantrel.ai")},
                    SplitCase{"http://app.vantrel.ai:80/",
                              UrlComponents{"http", "", "", "app.vantrel.ai", "", "/", "", ""}},
                    SplitCase{"https://app.vantrel.ai:0/", https("app.vantrel.ai", "0")}));

// The last "@" ends the user information, so the host is what follows it.
INSTANTIATE_TEST_SUITE_P(Deceptive, UrlSplitting,
                         testing::Values(SplitCase{"https://app.vantrel.ai@evil.example/",
                                                   UrlComponents{"https", "app.vantrel.ai", "",
                                                                 "evil.example", "", "/", "", ""}},
                                         SplitCase{"https://a@app.vantrel.ai@evil.example/",
                                                   UrlComponents{"https", "a@app.vantrel.ai", "",
                                                                 "evil.example", "", "/", "", ""}},
                                         SplitCase{"https://app.vantrel.ai.evil.example/",
                                                   https("app.vantrel.ai.evil.example")}));

INSTANTIATE_TEST_SUITE_P(
    NotCanonical, UrlSplitting,
    testing::Values(
        SplitCase{"", std::nullopt}, SplitCase{"app.vantrel.ai", std::nullopt},
        SplitCase{"1https://app.vantrel.ai/", std::nullopt},
        SplitCase{"https:app.vantrel.ai", std::nullopt}, SplitCase{"https:///path", std::nullopt},
        SplitCase{"https://user@/", std::nullopt},
        SplitCase{"https://app.vantrel.ai:99999/", std::nullopt},
        SplitCase{"https://app.vantrel.ai:8x/", std::nullopt},
        SplitCase{"https://app.vantrel.ai:443:443/", std::nullopt},
        SplitCase{"https://app.vantrel.ai\\@evil.example/", std::nullopt},
        SplitCase{"https://app.vantrel.ai\\.evil.example/", std::nullopt},
        SplitCase{"https://app%2evantrel.ai/", std::nullopt},
        SplitCase{"https://app vantrel.ai/", std::nullopt},
        SplitCase{"https://app.vantrel.ai/\n", std::nullopt},
        SplitCase{std::string("https://app.vantrel.ai/\0", 24), std::nullopt},
        SplitCase{"https://app.vantrel.ai/caf\xc3\xa9", std::nullopt},
        SplitCase{"https://0x7f.1/", std::nullopt}, SplitCase{"https://1.2.3/", std::nullopt},
        SplitCase{"https://01.2.3.4/", std::nullopt}, SplitCase{"https://[::1/", std::nullopt},
        SplitCase{"https://[vantrel.ai]/", std::nullopt},
        SplitCase{"https://[::1]x/", std::nullopt}, SplitCase{"file://host:21/", std::nullopt}));

}  // namespace
}  // namespace webshell::acl
