#include "daemon/pid_text.hpp"

#include "test_support/case_name.hpp"

#include <gtest/gtest.h>

namespace vantrel::daemon {
namespace {

using vantrel::testing::PrintTo;

struct PidCase {
  const char* name;
  std::string text;
  std::optional<std::uint32_t> pid;
};

class PidText : public ::testing::TestWithParam<PidCase> {};

TEST_P(PidText, ParsesAsTheDaemonWritesIt) {
  EXPECT_EQ(parse_pid(GetParam().text), GetParam().pid);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PidText,
    ::testing::Values(
        PidCase{"plain", "812", 812u}, PidCase{"blanks_and_line_feed", "  812 \n", 812u},
        PidCase{"crlf", "812\r\n", 812u},
        PidCase{"unicode_space",
                "\xE3\x80\x80"
                "812\xC2\xA0",
                812u},
        PidCase{"plus", "+812", 812u}, PidCase{"leading_zeros", "000812", 812u},
        PidCase{"largest", "4294967295", 4294967295u},
        PidCase{"too_large", "4294967296", std::nullopt},
        PidCase{"many_digits", "99999999999999999999999", std::nullopt},
        PidCase{"minus", "-812", std::nullopt}, PidCase{"trailing_letters", "812abc", std::nullopt},
        PidCase{"two_numbers", "812 813", std::nullopt}, PidCase{"lone_plus", "+", std::nullopt},
        PidCase{"double_plus", "++812", std::nullopt}, PidCase{"empty", "", std::nullopt},
        PidCase{"only_space", " \n", std::nullopt},
        PidCase{"non_ascii_digit", "\xD9\xA1", std::nullopt}),
    testing::CaseName());

}  // namespace
}  // namespace vantrel::daemon
