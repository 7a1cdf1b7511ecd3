// The dispatcher's contract: eighteen names, every call answered exactly
// once (except quit_app, which ends the process), bad input answered with an
// error text, never a crash.

#include "test_support/commands/calls.hpp"
#include "test_support/fixtures.hpp"
#include "test_support/scoped_env.hpp"
#include "test_support/temp_folder.hpp"

#include <core/app_state.hpp>
#include <runtime/child_process.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace vantrel::commands {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::call_command;
using testing::command_app;
using testing::read_file;
using testing::ScopedEnv;
using testing::TempFolder;

const char* const kAnsweringCommands[] = {
    "app_bundle_path",   "autostart_enabled",       "boot_url",
    "daemon_status",     "disable_autostart",       "enable_autostart",
    "inject_into_local", "is_installed_check",      "local_activity",
    "open_url",          "read_connect_info",       "refresh_connect_url",
    "run_remote_script", "run_remote_script_admin", "set_pending_count",
    "show_notification", "uninstall_needs_admin",
};

// A home, sockets and tools that answer at once: nothing installed, no
// daemon, stand-ins for launchctl and osascript, a recording `open`.
class Dispatch : public ::testing::Test {
 protected:
  Dispatch() {
    bin.write("open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$OPEN_LOG\"\n");
    std::filesystem::permissions(bin.path() / "open", std::filesystem::perms::owner_all);
  }
  std::string opened() const { return read_file(bin.path() / "open.log"); }

  TempFolder home{"dispatch-home"};
  TempFolder bin{"dispatch-bin"};
  ScopedEnv home_env{"HOME", home.path().string()};
  ScopedEnv socket{"VANTREL_CONTROL_SOCKET", (home.path() / "no.sock").string()};
  ScopedEnv path{"PATH", bin.path().string() + ":" + testing::path_with_fixture_bin()};
  ScopedEnv open_log{"OPEN_LOG", (bin.path() / "open.log").string()};
};

TEST_F(Dispatch, OnlyTheEighteenExactNamesAreTaken) {
  for (const char* name : {"Daemon_status", "daemon_status ", " daemon_status", "", "daemon",
                           "quit_app2", "shell:open"}) {
    auto pending = testing::dispatch(name);
    EXPECT_FALSE(pending.handled) << name;
  }
  for (const char* name : kAnsweringCommands) {
    auto pending = testing::dispatch(name, json::object());
    EXPECT_TRUE(pending.handled) << name;
    // A task still running would read the environment the fixture restores.
    EXPECT_TRUE(pending.wait().has_value()) << name;
  }
}

TEST_F(Dispatch, SetPendingCountStoresOnlyAValidCount) {
  auto app = command_app();
  auto& state = app->state_of<AppState>();
  struct Case {
    json count;
    bool stored;
    std::uint32_t pending;
  };
  const Case cases[] = {
      {0, true, 0},
      {4294967295u, true, 4294967295u},
      {-1, false, 4294967295u},
      {4294967296u, false, 4294967295u},
      {2.5, false, 4294967295u},
      {"7", false, 4294967295u},
      {nullptr, false, 4294967295u},
      {12, true, 12},
  };
  for (const auto& c : cases) {
    auto reply = call_command("set_pending_count", json{{"count", c.count}}, app);
    EXPECT_EQ(reply.ok, c.stored) << c.count;
    if (reply.ok) {
      EXPECT_EQ(reply.value, nullptr);
    } else {
      EXPECT_TRUE(reply.value.get<std::string>().starts_with(
          "invalid args `count` for command `set_pending_count`: "));
    }
    EXPECT_EQ(state.pending_count, c.pending) << c.count;
  }
  auto missing = call_command("set_pending_count", json::object(), app);
  EXPECT_EQ(
      missing.value,
      "invalid args `count` for command `set_pending_count`: command set_pending_count missing "
      "required key count");
}

TEST_F(Dispatch, CommandsWithoutArgumentsIgnoreThePayload) {
  for (const auto& payload : {std::variant<json, webshell::RawBytes>(webshell::RawBytes{1, 2}),
                              std::variant<json, webshell::RawBytes>(json{{"unused", 1}})}) {
    auto status = call_command("daemon_status", payload);
    ASSERT_TRUE(status.ok);
    EXPECT_EQ(status.value, (json{{"alive", false},
                                  {"pid", nullptr},
                                  {"connect_url", nullptr},
                                  {"version_hash", nullptr}}));
    EXPECT_EQ(call_command("is_installed_check", payload).ok, true);
  }
  auto bytes = call_command("open_url", webshell::RawBytes{1});
  EXPECT_EQ(bytes.value,
            "invalid args `url` for command `open_url`: command open_url expected a value for key "
            "url but "
            "the IPC call used a bytes payload");
}

TEST_F(Dispatch, OpenUrlStartsOpenWithTheValueButNeverAsAnOption) {
  auto refused = call_command("open_url", json{{"url", "-a Calculator"}});
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.value.get<std::string>().starts_with("open: ")) << refused.value;
  auto opened_ok = call_command("open_url", json{{"url", "https://app.vantrel.ai/docs"}});
  EXPECT_TRUE(opened_ok.ok);
  EXPECT_EQ(opened_ok.value, nullptr);
  for (int i = 0; i < 500 && opened().empty(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(opened(), "https://app.vantrel.ai/docs\n");

  ScopedEnv no_open{"PATH", "/nonexistent"};
  EXPECT_EQ(call_command("open_url", json{{"url", "https://x"}}).value,
            "open: No such file or directory");
}

TEST_F(Dispatch, ShowNotificationPassesTitleAndBodyToTheShell) {
  auto app = command_app();
  EXPECT_EQ(call_command("show_notification", json{{"title", ""}, {"body", ""}}, app).value,
            nullptr);
  EXPECT_EQ(call_command("show_notification", json{{"title", "Done"}, {"body", "x"}}, app).value,
            nullptr);
  EXPECT_EQ(call_command("show_notification", json{{"title", "No body"}}, app).value,
            "invalid args `body` for command `show_notification`: command show_notification "
            "missing required key body");
  EXPECT_EQ(call_command("show_notification", json::object(), app).value,
            "invalid args `title` for command `show_notification`: command show_notification "
            "missing required key title");
  EXPECT_EQ(app->log.words(),
            (std::vector<std::vector<std::string>>{{"notify", "", ""}, {"notify", "Done", "x"}}));
}

TEST_F(Dispatch, AFailureInsideACommandIsAnsweredNotThrown) {
  auto in_place = testing::dispatch("set_pending_count", json{{"count", 1}}, nullptr);
  auto task = testing::dispatch("show_notification", json{{"title", "t"}, {"body", "b"}}, nullptr);
  for (auto* pending : {&in_place, &task}) {
    auto reply = pending->wait();
    ASSERT_TRUE(reply.has_value());
    EXPECT_FALSE(reply->ok);
    EXPECT_TRUE(reply->value.get<std::string>().starts_with("internal error: ")) << reply->value;
  }
}

json deeply_nested(int depth) {
  json outer = json::array();
  json* inner = &outer;
  for (int i = 0; i < depth; ++i) inner = &inner->emplace_back(json::array());
  return outer;
}

TEST_F(Dispatch, AnyPayloadIsAnsweredWithAValueOrAnErrorText) {
  using Payload = std::variant<json, webshell::RawBytes>;
  const std::string huge(10 * 1024 * 1024, 'x');
  const std::string large(1024 * 1024, 'y');
  // Made afresh for each call and moved in, as the bridge hands payloads over.
  const std::vector<std::function<Payload()>> payloads{
      [&] {
        return json{{"args", huge}};
      },
      [&] {
        return json{{"url", large},       {"count", large}, {"limit", large},
                    {"agentName", large}, {"text", 5},      {"title", 5}};
      },
      [] {
        json nested = json::object();
        for (const char* key : {"args", "url", "count", "limit", "agentName", "title"})
          nested[key] = deeply_nested(20000);
        return nested;
      },
      [] {
        return json::array({1, "two", nullptr});
      },
      [] { return json(-3.5); },
      [&] { return webshell::RawBytes(huge.begin(), huge.end()); },
  };
  for (const char* name : kAnsweringCommands) {
    for (const auto& payload : payloads) {
      auto pending = testing::dispatch(name, payload());
      ASSERT_TRUE(pending.handled) << name;
      auto reply = pending.wait();
      ASSERT_TRUE(reply.has_value()) << name << " left a call unanswered";
      EXPECT_TRUE(reply->ok || reply->value.is_string()) << name << ": an error is always a text";
    }
  }
}

TEST(QuitApp, HidesTheWindowAsksForExitAndEndsTheProcessWithoutAnswering) {
  for (const char* window : {"window", "no-window"}) {
    TempFolder folder{"quit-app"};
    const auto record = folder.path() / "record.txt";
    runtime::Command child{
        QUIT_APP_CHILD, {QUIT_APP_CHILD, record.string(), window}, std::nullopt, std::nullopt};
    auto run = runtime::run_blocking(child);
    ASSERT_FALSE(run.spawn_error) << run.spawn_error.message();
    EXPECT_EQ(run.output.exit_code, 0) << window;
    EXPECT_EQ(read_file(record), std::string(window) == "window" ? "hide\nexit 0\n" : "exit 0\n");
  }
}

}  // namespace
}  // namespace vantrel::commands
