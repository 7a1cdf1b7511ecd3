// Deeply nested JSON from the configuration folder's file and from the
// daemon's replies: every call is answered, with the value or a clear error,
// and the process lives on to answer the next one.

#include "test_support/commands/calls.hpp"
#include "test_support/scoped_env.hpp"
#include "test_support/standin_daemon.hpp"
#include "test_support/temp_folder.hpp"

#include <json_text/one_value.hpp>

#include <gtest/gtest.h>

#include <string>

namespace vantrel::commands {
namespace {

using nlohmann::json;
using testing::call_command;
using testing::ScopedEnv;
using testing::StandinDaemon;
using testing::TempFolder;

// Arrays nested `depth` deep around a number: [[[1]]] for 3.
std::string nested(int depth) {
  const auto levels = static_cast<std::size_t>(depth);
  return std::string(levels, '[') + "1" + std::string(levels, ']');
}

constexpr int kBound = json_text::kMaxDepth;
const int kDepths[] = {1, kBound, kBound + 1, 100'000, 300'000};

class DeepJson : public ::testing::Test {
 protected:
  TempFolder home{"deep-json"};
  ScopedEnv home_env{"HOME", home.path().string()};
  ScopedEnv socket{"VANTREL_CONTROL_SOCKET", (home.path() / "control.sock").string()};
};

TEST_F(DeepJson, TheConnectInformationIsAnsweredUpToTheBoundAndRefusedBeyondIt) {
  for (int depth : kDepths) {
    home.write(".config/vantrel/connect_info.json", nested(depth));
    auto reply = call_command("read_connect_info");
    if (depth <= kBound) {
      ASSERT_TRUE(reply.ok) << depth << ": " << reply.value;
      EXPECT_EQ(reply.text, nested(depth));
    } else {
      ASSERT_FALSE(reply.ok) << depth;
      EXPECT_EQ(reply.value, "parse connect_info: parse error: nested deeper than 128 levels");
    }
  }
}

TEST_F(DeepJson, TheDaemonsDeepResultIsAnsweredUpToTheBoundAndRefusedBeyondIt) {
  // The reply object itself is one level: its result is nested one less.
  json replies = json::array();
  for (int depth : kDepths) {
    const std::string line = "{\"result\":" + nested(depth - 1) + "}";
    replies.push_back({{"write", {line + "\n"}}});
    replies.push_back({{"write", {line + "\n"}}});
  }
  const auto file = home.write("replies.json", replies.dump());
  StandinDaemon daemon(home.path(), {"STANDIN_REPLIES=" + file.string()});

  const std::pair<const char*, json> calls[] = {
      {"local_activity", json::object()},
      {"inject_into_local", {{"agentName", "scout"}, {"text", "hi"}}},
  };
  for (int depth : kDepths) {
    for (const auto& [command, args] : calls) {
      auto reply = call_command(command, args);
      if (depth <= kBound) {
        ASSERT_TRUE(reply.ok) << command << " " << depth << ": " << reply.value;
        EXPECT_EQ(reply.text, nested(depth - 1)) << command;
      } else {
        ASSERT_FALSE(reply.ok) << command << " " << depth;
        const auto error = reply.value.get<std::string>();
        EXPECT_TRUE(
            error.starts_with("parse response: parse error: nested deeper than 128 levels ({"))
            << command << " " << depth << ": " << error.substr(0, 120);
      }
    }
  }
}

}  // namespace
}  // namespace vantrel::commands
