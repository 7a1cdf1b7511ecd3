#include "core/base_url.hpp"
#include "test_support/case_name.hpp"
#include "test_support/scoped_env.hpp"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using vantrel::testing::PrintTo;

using testing::ScopedEnv;

struct BaseUrlCase {
  const char* name;
  std::optional<std::string> configured;
  std::string expected;
};

class BaseUrl : public ::testing::TestWithParam<BaseUrlCase> {};

TEST_P(BaseUrl, EnvironmentWhenValidUtf8ElseBuiltIn) {
  ScopedEnv configured("VANTREL_BASE_URL", GetParam().configured);
  EXPECT_EQ(base_url(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BaseUrl,
    ::testing::Values(BaseUrlCase{"unset", std::nullopt, "https://app.vantrel.ai"},
                      BaseUrlCase{"set", "http://127.0.0.1:8443", "http://127.0.0.1:8443"},
                      BaseUrlCase{"trailing_slash_kept", "https://x.test/", "https://x.test/"},
                      BaseUrlCase{"empty_kept", "", ""},
                      BaseUrlCase{"not_utf8_ignored", "https://x.test/\xFF",
                                  "https://app.vantrel.ai"}),
    testing::CaseName());

}  // namespace
}  // namespace vantrel
