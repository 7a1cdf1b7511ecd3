// run_remote_script end to end: the script comes from a loopback HTTPS server
// and runs in real bash.

#include "test_support/commands/calls.hpp"
#include "test_support/https_server.hpp"
#include "test_support/run_task.hpp"
#include "test_support/scoped_env.hpp"
#include "test_support/scoped_sigchld.hpp"
#include "test_support/temp_folder.hpp"

#include <commands/user_script.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace vantrel::commands {
namespace {

using download::FetchOptions;
using nlohmann::json;
using testing::answer_of;
using testing::HttpsServer;
using testing::run_task;
using testing::ScopedEnv;
using testing::TempFolder;

constexpr const char* kSystemPath = "/usr/local/bin:/opt/homebrew/bin:/usr/bin:/bin";

class UserScript : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<HttpsServer>(); }
  static void TearDownTestSuite() { server_.reset(); }

  // Serves the script at /script.sh and runs it.
  Answer run(const std::string& script, TextMap env = {}) {
    folder.write("script.sh", script);
    server_->set_routes({{"/script.sh", {{"bodyFile", (folder.path() / "script.sh").string()}}}});
    return run_task(run_remote_script(RunScriptArgs{"/script.sh", std::move(env)},
                                      FetchOptions{server_->ca_file()}));
  }
  static json output(int exit_code, const std::string& out, const std::string& err) {
    return {{"exit_code", exit_code}, {"stdout", out}, {"stderr", err}};
  }

  static std::unique_ptr<HttpsServer> server_;
  TempFolder folder{"user-script"};
  TempFolder home{"user script home"};
  ScopedEnv base_url{"VANTREL_BASE_URL", server_->origin()};
  ScopedEnv home_env{"HOME", home.path().string()};
  ScopedEnv path{"PATH", kSystemPath};
};

std::unique_ptr<HttpsServer> UserScript::server_;

TEST_F(UserScript, ThePageEnvironmentComesFirstAndTheBaseUrlAlwaysReplacesItsOwn) {
  auto got = run("printf '%s|%s|%s' \"$VANTREL_BASE_URL\" \"$FOO\" \"$PATH\"",
                 {{"VANTREL_BASE_URL", "https://page.example"},
                  {"FOO", "it's \"x\" $y"},
                  {"PATH", "/page:/usr/bin:/bin"}});
  EXPECT_EQ(answer_of(got),
            output(0, server_->origin() + "|it's \"x\" $y|/page:/usr/bin:/bin", ""));
}

// Unlike the administrator's export lines, the child's environment holds any
// name that an environment entry can: bash hands them on to what it runs.
TEST_F(UserScript, KeysThatAreNoShellNamesStillReachTheScriptsEnvironment) {
  auto got = run("env | grep -E '^(A-B|with space|\xc3\xa9)=' | sort",
                 {{"A-B", "x"}, {"with space", "y"}, {"\xc3\xa9", "z"}});
  EXPECT_EQ(answer_of(got), output(0, "A-B=x\nwith space=y\n\xc3\xa9=z\n", ""));
}

TEST_F(UserScript, AnswersTheRecordWithItsMembersInTheirFixedOrder) {
  auto got = run("printf out; printf err >&2; exit 3", {});
  ASSERT_TRUE(got.ok()) << got.error();
  EXPECT_EQ(got.value().dump(), R"({"exit_code":3,"stdout":"out","stderr":"err"})");
}

TEST_F(UserScript, NodeFoldersOfTheHomeAreAddedInFrontOfPath) {
  for (const char* bin : {".nvm/versions/node/v18/bin", ".nvm/versions/node/v20/bin",
                          ".nvm/versions/node/v9/bin", ".volta/bin", ".local/bin", "n/bin"}) {
    home.write(std::string(bin) + "/node", "");
  }
  std::filesystem::create_directory_symlink(home.path() / ".nvm/versions/node/v18",
                                            home.path() / ".nvm/versions/node/v99");
  ScopedEnv app_path{"PATH", "/usr/bin:/bin"};
  const std::string h = home.path().string();
  auto got = run("printf %s \"$PATH\"", {{"PATH", "/page/ignored"}});
  EXPECT_EQ(answer_of(got),
            output(0,
                   "/usr/local/bin:/opt/homebrew/bin:" + h + "/.nvm/versions/node/v9/bin:" + h +
                       "/.volta/bin:" + h + "/.local/bin:" + h + "/n/bin:/usr/bin:/bin",
                   ""));
}

TEST_F(UserScript, HowBashEndedIsTheAnswerNotAnError) {
  const std::pair<const char*, json> cases[] = {
      {"echo out; echo err >&2; exit 3", output(3, "out\n", "err\n")},
      {"echo before; kill -KILL $$", output(-1, "before\n", "")},
      {"printf 'a\\377b'; printf '\\300' >&2", output(0,
                                                      "a\xef\xbf\xbd"
                                                      "b",
                                                      "\xef\xbf\xbd")},
      {"", output(0, "", "")},
  };
  for (const auto& [script, expected] : cases)
    EXPECT_EQ(answer_of(run(script)), expected) << script;
}

TEST_F(UserScript, ALargeScriptThatPrintsBeforeReadingTheRestDoesNotStall) {
  // 1.4 MB of output before bash has read past the first line, then the
  // rest of the 10 MB script is read by wc.
  const std::string head = "yes line | head -n 200000; wc -c | tr -d ' '\n";
  const std::string padding(10'000'000, '#');
  auto got = run(head + padding);
  ASSERT_TRUE(got.ok()) << got.error();
  const std::string out = got.value()["stdout"];
  EXPECT_EQ(out.size(), 200000 * 5 + std::to_string(padding.size()).size() + 1);
  EXPECT_TRUE(out.ends_with("\n" + std::to_string(padding.size()) + "\n"));
}

TEST_F(UserScript, AScriptThatExitsWhileItsRestIsUnwrittenAnswersTheWriteError) {
  auto got = run("exit 0\n" + std::string(10'000'000, '#'));
  EXPECT_EQ(answer_of(got), "write script to bash stdin: Broken pipe");
}

// With SIGCHLD ignored the system reaps bash before it can be awaited.
TEST_F(UserScript, ABashThatCannotBeAwaitedIsTheWaitError) {
  testing::ChildSignalIgnored reaped_by_the_system;
  EXPECT_EQ(answer_of(run("echo hi; exit 3")), "wait bash: No child processes");
}

TEST_F(UserScript, FailuresBeforeBashRunsAreAnsweredAsErrors) {
  // An entry no environment can hold refuses the call: an empty name, "=" or
  // NUL in a name, NUL in a value.
  const std::pair<std::string, std::string> refused[] = {
      {"A=B", "x"}, {"", "x"}, {std::string("A\0B", 3), "x"}, {"NUL", std::string("a\0b", 3)}};
  for (const auto& [name, value] : refused) {
    EXPECT_EQ(answer_of(run("echo hi", {{"Z_FINE", "1"}, {name, value}})),
              "spawn bash: invalid environment variable `" + name + "`")
        << name;
  }
  {
    ScopedEnv app_path{"PATH", "/nonexistent"};
    // bash is looked up on the child's PATH, which the page cannot set here.
    EXPECT_EQ(answer_of(run("echo hi", {{"PATH", "/usr/bin:/bin"}})),
              "spawn bash: No such file or directory");
  }
  server_->set_routes(json::object());
  auto missing = run_task(
      run_remote_script(RunScriptArgs{"/missing.sh", {}}, FetchOptions{server_->ca_file()}));
  EXPECT_EQ(answer_of(missing),
            "fetch script status: HTTP status 404 for url (" + server_->origin() + "/missing.sh)");
}

}  // namespace
}  // namespace vantrel::commands
