// The one compact form in which JSON is written for the pages and the daemon.

#include "json_text/compact.hpp"

#include "test_support/case_name.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace json_text {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using vantrel::testing::PrintTo;

struct CompactCase {
  const char* name;
  json value;
  std::string text;
};

class CompactJson : public ::testing::TestWithParam<CompactCase> {};

TEST_P(CompactJson, WritesNoWhiteSpaceKeepsTextAndReplacesInvalidUtf8) {
  EXPECT_EQ(compact(GetParam().value), GetParam().text);
  EXPECT_EQ(compact(ordered_json(GetParam().value)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompactJson,
    ::testing::Values(
        CompactCase{"no_white_space", json{{"a", json::array({1, 2.5, nullptr, true})}, {"b", {}}},
                    R"({"a":[1,2.5,null,true],"b":null})"},
        CompactCase{"non_ascii_as_it_is", json("\xC3\xA9\xE2\x82\xAC"), "\"\xC3\xA9\xE2\x82\xAC\""},
        CompactCase{"slash_as_it_is", json("https://app.example/a"), R"("https://app.example/a")"},
        CompactCase{"controls_escaped", json("a\n\"\\\x01"), R"("a\n\"\\\u0001")"},
        CompactCase{"invalid_byte_replaced", json("ok\xFF"), "\"ok\xEF\xBF\xBD\""},
        CompactCase{"cut_sequence_at_the_end_replaced", json("ok\xC3"), "\"ok\xEF\xBF\xBD\""},
        CompactCase{"invalid_key_replaced", json{{"\xFF", 1}}, "{\"\xEF\xBF\xBD\":1}"}),
    vantrel::testing::CaseName());

TEST(CompactJson, AnOrderedValueKeepsItsMembersInTheOrderWritten) {
  ordered_json value = ordered_json::object();
  value["code"] = 0;
  value["stdout"] = "x";
  value["stderr"] = "";
  EXPECT_EQ(compact(value), R"({"code":0,"stdout":"x","stderr":""})");
}

}  // namespace
}  // namespace json_text
