#include "expected_access_keys.hpp"

#include "application_access.hpp"

#include "webshell/acl/access_check.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace webshell::acl;

const ResolvedAccessTable& table() {
  return acl_test::application_table();
}

struct Page {
  std::string name;
  bool local;
  std::string url;
  std::vector<std::size_t> matching_grants;  // by position in each key's list; empty: refused
};

void PrintTo(const Page& page, std::ostream* os) {
  *os << page.name;
}

const Page PAGES[] = {
    {"LocalPage", true, "app://localhost/index.html", {0}},
    {"MainHostAnyPath", false, "https://app.vantrel.ai/any/path?q#h", {1, 2}},
    {"TwoLabelsBelowTheDomain", false, "https://a.b.vantrel.ai/", {2}},
    {"BareDomain", false, "https://vantrel.ai/", {}},
    {"MainHostOverHttp", false, "http://app.vantrel.ai/", {}},
    {"MainHostOtherPort", false, "https://app.vantrel.ai:8443/", {}},
    {"OtherHost", false, "https://evil.example/", {}},
    {"MainHostAsLabelOfOtherHost", false, "https://app.vantrel.ai.evil.example/", {}},
};

struct Window {
  std::string label;
  bool admits;
};

void PrintTo(const Window& window, std::ostream* os) {
  *os << window.label;
}

const Window WINDOWS[] = {{"main", true}, {"other", false}};

class DecisionMatrix : public testing::TestWithParam<std::tuple<Page, Window>> {};

TEST_P(DecisionMatrix, EveryKeyIsDecidedByPageAndWindow) {
  const auto& [page, window] = GetParam();
  Caller caller{page.local, page.url, window.label, window.label};
  std::vector<std::size_t> expected =
      window.admits ? page.matching_grants : std::vector<std::size_t>{};
  for (std::string_view key : acl_test::EXPECTED_ACCESS_KEYS) {
    Decision decision = check(table(), key, caller);
    EXPECT_EQ(decision.admitted, !expected.empty()) << key;
    std::vector<std::size_t> matched;
    const auto& grants = table().allowed.find(key)->second;
    for (const AccessGrant* grant : decision.grants) {
      matched.push_back(static_cast<std::size_t>(grant - grants.data()));
    }
    EXPECT_EQ(matched, expected) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(AllKeys, DecisionMatrix,
                         testing::Combine(testing::ValuesIn(PAGES), testing::ValuesIn(WINDOWS)),
                         [](const auto& case_info) {
                           return std::get<0>(case_info.param).name + "_Window_" +
                                  std::get<1>(case_info.param).label;
                         });

}  // namespace
