#include "base/unicode_space.hpp"

#include "test_support/case_name.hpp"

#include <gtest/gtest.h>

namespace base {
namespace {

using vantrel::testing::PrintTo;

struct TrimCase {
  const char* name;
  std::string text;
  std::string trimmed;
};

class UnicodeTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(UnicodeTrim, StripsWhiteSpaceAtBothEndsOnly) {
  EXPECT_EQ(trim_unicode_space(GetParam().text), GetParam().trimmed);
}

INSTANTIATE_TEST_SUITE_P(Table, UnicodeTrim,
                         ::testing::Values(TrimCase{"ascii", " \t812\r\n", "812"},
                                           TrimCase{"inner_kept", " a b ", "a b"},
                                           TrimCase{"ideographic_and_nbsp",
                                                    "\xE3\x80\x80"
                                                    "7\xC2\xA0",
                                                    "7"},
                                           TrimCase{"next_line_and_line_separator",
                                                    "\xC2\x85"
                                                    "7\xE2\x80\xA8",
                                                    "7"},
                                           TrimCase{"all_space", "\v\f \xE2\x80\x8A", ""},
                                           TrimCase{"non_space_multibyte_kept", "\xC3\xA9",
                                                    "\xC3\xA9"}),
                         vantrel::testing::CaseName());

}  // namespace
}  // namespace base
