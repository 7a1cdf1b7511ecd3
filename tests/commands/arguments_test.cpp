// Reading named arguments and the script commands' record, with the exact
// error texts pages see.

#include <commands/arguments.hpp>
#include <commands/run_script_args.hpp>

#include <gtest/gtest.h>

namespace vantrel::commands {
namespace {

using nlohmann::json;

using Payload = std::variant<json, webshell::RawBytes>;

std::string u32_detail(const char* count_json) {
  Payload payload = json::parse(std::string("{\"count\":") + count_json + "}");
  auto count = read_u32_arg(ArgSource{payload, "set_pending_count"}, "count");
  return count.ok() ? "stored " + std::to_string(count.value()) : count.error();
}

TEST(ArgumentReading, AnUnsigned32BitCountTakesExactlyTheIntegersFrom0To4294967295) {
  const std::string prefix = "invalid args `count` for command `set_pending_count`: ";
  const std::pair<const char*, std::string> cases[] = {
      {"0", "stored 0"},
      {"4294967295", "stored 4294967295"},
      {"-1", prefix + "invalid value: integer `-1`, expected u32"},
      {"4294967296", prefix + "invalid value: integer `4294967296`, expected u32"},
      {"2.5", prefix + "invalid type: floating point `2.5`, expected u32"},
      {"1e3", prefix + "invalid type: floating point `1000.0`, expected u32"},
      {"\"7\"", prefix + "invalid type: string \"7\", expected u32"},
      {"null", prefix + "invalid type: null, expected u32"},
      {"true", prefix + "invalid type: boolean `true`, expected u32"},
      {"[1]", prefix + "invalid type: sequence, expected u32"},
      {"{}", prefix + "invalid type: map, expected u32"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(u32_detail(value), expected) << value;

  // A value built in code rather than parsed may hold a signed integer.
  EXPECT_EQ(read_u32_value(json(std::int64_t{5'000'000'000})).error(),
            "invalid value: integer `5000000000`, expected u32");
  EXPECT_EQ(read_u32_value(json(std::int64_t{7})).value(), 7u);
}

TEST(ArgumentReading, AMissingKeyOrABytesPayloadNamesTheCommandAndTheKey) {
  const std::pair<Payload, std::string> cases[] = {
      {json::object(), "command open_url missing required key url"},
      {json::array({"https://x"}), "command open_url missing required key url"},
      {json("url"), "command open_url missing required key url"},
      {webshell::RawBytes{1, 2, 3},
       "command open_url expected a value for key url but the IPC call used a bytes payload"},
  };
  for (const auto& [payload, detail] : cases) {
    auto url = read_text_arg(ArgSource{payload, "open_url"}, "url");
    ASSERT_FALSE(url.ok());
    EXPECT_EQ(url.error(), "invalid args `url` for command `open_url`: " + detail);
  }
}

TEST(ArgumentReading, AnOptionalArgumentIsNoneWhenAbsentOrNullAndStillTypeChecked) {
  const std::pair<Payload, std::string> cases[] = {
      {json::object(), "none"},
      {json{{"limit", nullptr}}, "none"},
      {json("not an object"), "none"},
      {json{{"limit", 7}}, "7"},
      {json{{"limit", "x"}},
       "invalid args `limit` for command `local_activity`: invalid type: string \"x\", "
       "expected u32"},
      {webshell::RawBytes{},
       "invalid args `limit` for command `local_activity`: command local_activity expected "
       "a value for key limit but the IPC call used a bytes payload"},
  };
  for (const auto& [payload, expected] : cases) {
    auto limit = read_optional_u32_arg(ArgSource{payload, "local_activity"}, "limit");
    std::string seen = !limit.ok()     ? limit.error()
                       : limit.value() ? std::to_string(*limit.value())
                                       : "none";
    EXPECT_EQ(seen, expected);
  }
}

TEST(ArgumentReading, TextTakesAnyStringAndNamesOtherValues) {
  Payload payload = json{{"a", ""}, {"b", 5}, {"c", json::array()}};
  EXPECT_EQ(read_text_arg(ArgSource{payload, "x"}, "a").value(), "");
  EXPECT_EQ(read_text_arg(ArgSource{payload, "x"}, "b").error(),
            "invalid args `b` for command `x`: invalid type: integer `5`, expected a string");
  EXPECT_EQ(read_text_arg(ArgSource{payload, "x"}, "c").error(),
            "invalid args `c` for command `x`: invalid type: sequence, expected a string");
}

std::string script_args(const std::string& args_json) {
  auto args = parse_run_script_args(json::parse(args_json));
  if (!args.ok()) return args.error();
  std::string seen = "url=" + args.value().url;
  for (const auto& [key, value] : args.value().env) seen += " " + key + "=" + value;
  return seen;
}

TEST(RunScriptArgsReading, ObjectAndArrayShapesWithTheReadersMessages) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"url":"/install.sh"})", "url=/install.sh"},
      {R"({"url":"/i.sh","env":{"A":"1","B":""},"extra":5})", "url=/i.sh A=1 B="},
      {R"(["/install.sh"])", "url=/install.sh"},
      {R"(["/i.sh",{"K":"v"}])", "url=/i.sh K=v"},
      {R"([])", "invalid length 0, expected struct RunScriptArgs with 2 elements"},
      {R"(["/i.sh",{},3])", "invalid length 3, expected fewer elements in array"},
      {R"([5,{},3])", "invalid type: integer `5`, expected a string"},
      {R"({"env":{}})", "missing field `url`"},
      {R"({"url":"/i.sh","env":null})", "invalid type: null, expected a map"},
      {R"({"url":"/i.sh","env":{"A":5}})", "invalid type: integer `5`, expected a string"},
      {R"({"url":7,"env":null})", "invalid type: null, expected a map"},
      {R"({"url":["x"]})", "invalid type: sequence, expected a string"},
      {R"(null)", "invalid type: null, expected struct RunScriptArgs"},
      {R"(true)", "invalid type: boolean `true`, expected struct RunScriptArgs"},
      {R"(-3)", "invalid type: integer `-3`, expected struct RunScriptArgs"},
      {R"("/install.sh")", "invalid type: string \"/install.sh\", expected struct RunScriptArgs"},
  };
  for (const auto& [args_json, expected] : cases)
    EXPECT_EQ(script_args(args_json), expected) << args_json;
}

TEST(RunScriptArgsReading, TheCallsArgsMemberIsReadUnderTheCommandsName) {
  const std::pair<Payload, std::string> cases[] = {
      {json::object(), "command run_remote_script_admin missing required key args"},
      {json{{"args", nullptr}}, "invalid type: null, expected struct RunScriptArgs"},
      {webshell::RawBytes{0xff},
       "command run_remote_script_admin expected a value for key args but the IPC call used a "
       "bytes payload"},
  };
  for (const auto& [payload, detail] : cases) {
    webshell::InvokeCall call{"run_remote_script_admin", payload, "main", "main", nullptr, {}};
    auto args = read_run_script_args(call, "run_remote_script_admin");
    ASSERT_FALSE(args.ok());
    EXPECT_EQ(args.error(), "invalid args `args` for command `run_remote_script_admin`: " + detail);
  }
}

}  // namespace
}  // namespace vantrel::commands
