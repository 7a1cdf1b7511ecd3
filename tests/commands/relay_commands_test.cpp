// The relay commands through the dispatcher, against the stand-in daemon on
// a real Unix socket.

#include "test_support/commands/calls.hpp"
#include "test_support/scoped_env.hpp"
#include "test_support/standin_daemon.hpp"
#include "test_support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace vantrel::commands {
namespace {

using nlohmann::json;
using testing::call_command;
using testing::read_file;
using testing::ScopedEnv;
using testing::StandinDaemon;
using testing::TempFolder;

class RelayCommands : public ::testing::Test {
 protected:
  // Starts the stand-in with these replies, one per connection in order.
  void start(const json& replies) {
    const auto file = folder.write("replies.json", replies.dump());
    daemon_ = std::make_unique<StandinDaemon>(
        folder.path(), std::vector<std::string>{"STANDIN_REPLIES=" + file.string(),
                                                "STANDIN_LOG=" + log().string()});
  }
  std::filesystem::path log() const { return folder.path() / "requests.log"; }
  std::vector<json> requests() const {
    std::vector<json> seen;
    std::istringstream lines(read_file(log()));
    for (std::string line; std::getline(lines, line);) seen.push_back(json::parse(line));
    return seen;
  }
  static json answer(const testing::Reply& reply) {
    return reply.ok ? reply.value : json{{"error", reply.value}};
  }

  TempFolder folder{"relay"};
  ScopedEnv socket{"VANTREL_CONTROL_SOCKET", (folder.path() / "control.sock").string()};
  std::unique_ptr<StandinDaemon> daemon_;
};

TEST_F(RelayCommands, LocalActivitySendsTheLimitBroughtInto1To500) {
  start(json::array({{{"echo", true}}}));
  const std::pair<json, int> cases[] = {
      {json::object(), 50},
      {{{"limit", nullptr}}, 50},
      {{{"limit", 0}}, 1},
      {{{"limit", 1}}, 1},
      {{{"limit", 500}}, 500},
      {{{"limit", 501}}, 500},
      {{{"limit", 4294967295u}}, 500},
  };
  for (const auto& [payload, sent] : cases) {
    auto reply = call_command("local_activity", payload);
    ASSERT_TRUE(reply.ok) << reply.value;
    EXPECT_EQ(reply.value["action"], "local_activity");
    EXPECT_EQ(reply.value["limit"], sent) << payload;
  }
}

TEST_F(RelayCommands, ABadLimitIsAnArgumentErrorAndSendsNothing) {
  start(json::array({{{"echo", true}}}));
  const std::pair<json, const char*> cases[] = {
      {-1, "invalid value: integer `-1`, expected u32"},
      {2.5, "invalid type: floating point `2.5`, expected u32"},
      {"x", "invalid type: string \"x\", expected u32"},
  };
  for (const auto& [limit, detail] : cases) {
    auto reply = call_command("local_activity", json{{"limit", limit}});
    const json expected{
        {"error", std::string("invalid args `limit` for command `local_activity`: ") + detail}};
    EXPECT_EQ(answer(reply), expected);
  }
  EXPECT_TRUE(requests().empty());
}

TEST_F(RelayCommands, RefreshConnectUrlTakesTheResultsUrlText) {
  const char* no_url = "control socket returned no url";
  const std::pair<const char*, json> cases[] = {
      {R"({"result":{"url":"https://app.vantrel.ai/c/abc","x":1}})",
       "https://app.vantrel.ai/c/abc"},
      {R"({"result":{"url":""}})", ""},
      {R"({"result":null})", {{"error", no_url}}},
      {R"({"result":5})", {{"error", no_url}}},
      {R"({"result":{}})", {{"error", no_url}}},
      {R"({"result":{"url":5}})", {{"error", no_url}}},
      {R"({"error":"code expired"})", {{"error", "code expired"}}},
  };
  json replies = json::array();
  for (const auto& [line, expected] : cases)
    replies.push_back({{"write", {std::string(line) + "\n"}}});
  start(replies);
  for (const auto& [line, expected] : cases)
    EXPECT_EQ(answer(call_command("refresh_connect_url")), expected) << line;
  auto sent = requests();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0]["action"], "refresh_connect_code");
  EXPECT_EQ(sent[0]["actor"], "desktop_boot");
}

TEST_F(RelayCommands, InjectIntoLocalSendsBothTextsOrNothingWhenOneIsEmpty) {
  start(json::array({{{"echo", true}}, {{"write", {"{\"ok\":true}\n"}}}}));
  const std::pair<json, json> refused[] = {
      {{{"agentName", ""}, {"text", "hi"}}, {{"error", "agent_name and text required"}}},
      {{{"agentName", "scout"}, {"text", ""}}, {{"error", "agent_name and text required"}}},
      {json::object(),
       {{"error",
         "invalid args `agentName` for command `inject_into_local`: command "
         "inject_into_local missing required key agentName"}}},
      {{{"agentName", "scout"}},
       {{"error",
         "invalid args `text` for command `inject_into_local`: command "
         "inject_into_local missing required key text"}}},
  };
  for (const auto& [payload, expected] : refused)
    EXPECT_EQ(answer(call_command("inject_into_local", payload)), expected);
  EXPECT_TRUE(requests().empty());

  auto echoed = call_command("inject_into_local", json{{"agentName", "scout"}, {"text", " "}});
  ASSERT_TRUE(echoed.ok) << echoed.value;
  EXPECT_EQ(echoed.value["action"], "inject_into");
  EXPECT_EQ(echoed.value["agent_name"], "scout");
  EXPECT_EQ(echoed.value["text"], " ");
  EXPECT_EQ(echoed.value["actor"], "dashboard_whisper");
  EXPECT_EQ(answer(call_command("inject_into_local", json{{"agentName", "scout"}, {"text", "x"}})),
            json(nullptr));
}

TEST(RelayWithoutDaemon, TheControlClientsErrorIsAnswered) {
  TempFolder home{"relay-home"};
  ScopedEnv socket{"VANTREL_CONTROL_SOCKET", std::nullopt};
  ScopedEnv home_env{"HOME", home.path().string()};
  if (std::filesystem::exists("/var/vantrel/control.sock"))
    GTEST_SKIP() << "a system daemon socket exists here";
  auto reply = call_command("local_activity");
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.value, "daemon control socket not found (is Vantrel running?)");
}

}  // namespace
}  // namespace vantrel::commands
