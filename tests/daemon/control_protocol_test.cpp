#include "daemon/control_protocol.hpp"

#include "test_support/case_name.hpp"

#include <gtest/gtest.h>

namespace vantrel::daemon {
namespace {

using vantrel::testing::PrintTo;

using Json = nlohmann::json;
using namespace std::string_literals;

struct RequestCase {
  const char* name;
  std::string action;
  Json params;
  std::string line;
};

class ControlRequestLine : public ::testing::TestWithParam<RequestCase> {};

TEST_P(ControlRequestLine, SortedCompactObjectAndOneLineFeed) {
  EXPECT_EQ(control_request_line(GetParam().action, GetParam().params, "tray_7"), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControlRequestLine,
    ::testing::Values(
        RequestCase{"quit",
                    "quit",
                    {{"actor", "desktop_tray"}},
                    "{\"action\":\"quit\",\"actor\":\"desktop_tray\",\"id\":\"tray_7\"}\n"},
        RequestCase{"limit_sorts_after_id",
                    "local_activity",
                    {{"limit", 20}},
                    "{\"action\":\"local_activity\",\"id\":\"tray_7\",\"limit\":20}\n"},
        RequestCase{"inject_into",
                    "inject_into",
                    {{"text", "hi \"there\"\n\xC3\xA9/"},
                     {"agent_name", "a"},
                     {"actor", "dashboard_whisper"}},
                    "{\"action\":\"inject_into\",\"actor\":\"dashboard_whisper\",\"agent_name\":"
                    "\"a\",\"id\":\"tray_7\",\"text\":\"hi \\\"there\\\"\\n\xC3\xA9/\"}\n"},
        RequestCase{"null_params", "resume", nullptr,
                    "{\"action\":\"resume\",\"id\":\"tray_7\"}\n"},
        RequestCase{"array_params_ignored", "resume", Json::array({1, 2}),
                    "{\"action\":\"resume\",\"id\":\"tray_7\"}\n"},
        RequestCase{"params_replace_id_and_action",
                    "resume",
                    {{"id", 5}, {"action", "other"}},
                    "{\"action\":\"other\",\"id\":5}\n"},
        RequestCase{"nested_value_copied",
                    "x",
                    {{"opts", {{"b", 1}, {"a", nullptr}}}},
                    "{\"action\":\"x\",\"id\":\"tray_7\",\"opts\":{\"a\":null,\"b\":1}}\n"}),
    testing::CaseName());

TEST(ControlRequestId, TrayPrefixAndMicrosecondsWithoutPadding) {
  EXPECT_EQ(control_request_id(0), "tray_0");
  EXPECT_EQ(control_request_id(1734291234567890ull), "tray_1734291234567890");
  const std::string now = control_request_id();
  ASSERT_TRUE(now.starts_with("tray_1"));
  EXPECT_EQ(now.size(), std::string("tray_").size() + 16) << now;  // microseconds, 2001..2286
}

struct ReplyCase {
  const char* name;
  std::string received;
  bool ok;
  Json result;  // when ok
  // When !ok. In "parse response: (line)" the JSON reader's own message is
  // left out and only the line is matched.
  std::string error;
};

class ControlReplyParse : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ControlReplyParse, ReadsTheFirstLineAsTheReply) {
  const auto& c = GetParam();
  auto outcome = parse_control_reply(c.received);
  ASSERT_EQ(outcome.ok(), c.ok) << (outcome.ok() ? outcome.value().dump() : outcome.error());
  if (c.ok) {
    EXPECT_EQ(outcome.value(), c.result);
  } else if (c.error.starts_with("parse response: (")) {
    EXPECT_TRUE(outcome.error().starts_with("parse response: [json.exception.parse_error"))
        << outcome.error();
    EXPECT_TRUE(outcome.error().ends_with(c.error.substr(16))) << outcome.error();
  } else {
    EXPECT_EQ(outcome.error(), c.error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControlReplyParse,
    ::testing::Values(
        ReplyCase{"result", "{\"result\":{\"url\":\"u\"}}\n", true, {{"url", "u"}}, ""},
        ReplyCase{"no_line_feed", "{\"result\":1}", true, 1, ""},
        ReplyCase{"crlf", "{\"result\":1}\r\n", true, 1, ""},
        ReplyCase{"more_after_line_feed_ignored", "{\"result\":1}\nnot json", true, 1, ""},
        ReplyCase{"error_string_wins", "{\"error\":\"busy\",\"result\":1}\n", false, nullptr,
                  "busy"},
        ReplyCase{"empty_error_string", "{\"error\":\"\"}\n", false, nullptr, ""},
        ReplyCase{"null_error_ignored", "{\"error\":null,\"result\":2}\n", true, 2, ""},
        ReplyCase{"number_error_ignored", "{\"error\":7,\"result\":2}\n", true, 2, ""},
        ReplyCase{"no_result", "{\"ok\":true}\n", true, nullptr, ""},
        ReplyCase{"array_reply", "[1,2]\n", true, nullptr, ""},
        ReplyCase{"invalid_utf8_after_line", "{\"result\":1}\n\xE2\x82", false, nullptr,
                  "utf8: incomplete UTF-8 sequence at byte 13"},
        ReplyCase{"invalid_utf8_in_line", "{\"result\":\"\xFF\"}\n", false, nullptr,
                  "utf8: invalid UTF-8 sequence at byte 11"},
        ReplyCase{"nothing_received", "", false, nullptr, "parse response: ()"},
        ReplyCase{"text_after_value", "{\"result\":1} x\n", false, nullptr,
                  "parse response: ({\"result\":1} x)"},
        ReplyCase{"not_json", "hello\n", false, nullptr, "parse response: (hello)"},
        ReplyCase{"nul_then_junk", "{\"result\":1}\0trailing junk\n"s, false, nullptr,
                  "parse response: parse error at byte 13: NUL byte in JSON text "
                  "({\"result\":1}\0trailing junk)"s},
        ReplyCase{"byte_order_mark", "\xEF\xBB\xBF{\"result\":1}\n", false, nullptr,
                  "parse response: parse error at byte 1: byte-order mark before the value "
                  "(\xEF\xBB\xBF{\"result\":1})"},
        ReplyCase{"nested_at_the_bound",
                  "{\"result\":" + std::string(127, '[') + std::string(127, ']') + "}\n", true,
                  Json::parse(std::string(127, '[') + std::string(127, ']')), ""},
        ReplyCase{"nested_past_the_bound", std::string(129, '[') + std::string(129, ']'), false,
                  nullptr,
                  "parse response: parse error: nested deeper than 128 levels (" +
                      std::string(129, '[') + std::string(129, ']') + ")"}),
    testing::CaseName());

TEST(WrapReplyParseFailure, PassesValuesAndWrapsFailures) {
  auto passed = wrap_reply_parse_failure(base::Outcome<Json>(3), "3");
  ASSERT_TRUE(passed.ok());
  EXPECT_EQ(passed.value(), 3);
  auto wrapped = wrap_reply_parse_failure(base::Outcome<Json>(base::Fail{"bad token"}), "{x");
  EXPECT_EQ(wrapped.error(), "parse response: bad token ({x)");
}

}  // namespace
}  // namespace vantrel::daemon
