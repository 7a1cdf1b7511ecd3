#include "daemon/daemon_status.hpp"
#include "daemon/script_run_output.hpp"

#include "test_support/case_name.hpp"

#include <gtest/gtest.h>

namespace vantrel::daemon {
namespace {

using vantrel::testing::PrintTo;

struct StatusCase {
  const char* name;
  DaemonStatus status;
  std::string json;
};

class DaemonStatusJson : public ::testing::TestWithParam<StatusCase> {};

TEST_P(DaemonStatusJson, CompactWithFixedKeyOrder) {
  EXPECT_EQ(serialize_daemon_status(GetParam().status), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DaemonStatusJson,
    ::testing::Values(
        StatusCase{"running_no_connect_file",
                   {true, 812, std::nullopt, std::nullopt},
                   R"({"alive":true,"pid":812,"connect_url":null,"version_hash":null})"},
        StatusCase{"stopped_with_url",
                   {false, std::nullopt, "https://app.vantrel.ai/c/x?a=1&b=\xC3\xA9", std::nullopt},
                   "{\"alive\":false,\"pid\":null,\"connect_url\":\"https://app.vantrel.ai/c/"
                   "x?a=1&b=\xC3\xA9\",\"version_hash\":null}"},
        StatusCase{
            "largest_pid_and_escapes",
            {true, 4294967295u, "a\"b\\c\x01", std::nullopt},
            R"({"alive":true,"pid":4294967295,"connect_url":"a\"b\\c\u0001","version_hash":null})"}),
    testing::CaseName());

struct OutputCase {
  const char* name;
  ScriptRunOutput output;
  std::string json;
};

class ScriptRunOutputJson : public ::testing::TestWithParam<OutputCase> {};

TEST_P(ScriptRunOutputJson, CompactWithFixedKeyOrder) {
  EXPECT_EQ(serialize_script_run_output(GetParam().output), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptRunOutputJson,
    ::testing::Values(
        OutputCase{"empty_success", {0, "", ""}, R"({"exit_code":0,"stdout":"","stderr":""})"},
        OutputCase{
            "signal", {-1, "partial", ""}, R"({"exit_code":-1,"stdout":"partial","stderr":""})"},
        OutputCase{"escapes",
                   {3, "say \"hi\"\\\n\t", "\x1f"},
                   R"({"exit_code":3,"stdout":"say \"hi\"\\\n\t","stderr":"\u001f"})"},
        OutputCase{"slash_and_non_ascii_unescaped",
                   {0, "/usr/bin \xE2\x9C\x93", ""},
                   "{\"exit_code\":0,\"stdout\":\"/usr/bin \xE2\x9C\x93\",\"stderr\":\"\"}"}),
    testing::CaseName());

TEST(ScriptRunOutputFromChild, DecodesBothStreamsLossily) {
  auto output = to_script_run_output({-1, "ok\xFF", "\xC3"});
  EXPECT_EQ(output.exit_code, -1);
  EXPECT_EQ(output.stdout_text, "ok\xEF\xBF\xBD");
  EXPECT_EQ(output.stderr_text, "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vantrel::daemon
