// run_remote_script_admin: the root shell's command line, and the whole run
// through the osascript stand-in, which runs the line with sh as this user.

#include "test_support/commands/calls.hpp"
#include "test_support/fixtures.hpp"
#include "test_support/https_server.hpp"
#include "test_support/run_task.hpp"
#include "test_support/scoped_env.hpp"
#include "test_support/scoped_sigchld.hpp"
#include "test_support/scoped_stdin.hpp"
#include "test_support/temp_folder.hpp"

#include <commands/admin_script.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace vantrel::commands {
namespace {

namespace fs = std::filesystem;
using download::FetchOptions;
using nlohmann::json;
using testing::answer_of;
using testing::HttpsServer;
using testing::read_file;
using testing::run_task;
using testing::ScopedEnv;
using testing::TempFolder;

TEST(AdminCommandLine, TheHeaderExportsOnlyPlainKeysAsSingleQuotedWords) {
  TextMap env{
      {"VANTREL_NONINTERACTIVE", "1"},  {"BAD-KEY", "x"}, {"with space", "y"}, {"\xc3\xa9", "z"},
      {"A_1", "it's \"q\" \\ $HOME\n"}, {"", "empty"}};
  EXPECT_EQ(script_env_header(env),
            "export A_1='it'\\''s \"q\" \\ $HOME\n'\nexport VANTREL_NONINTERACTIVE='1'\n");
  EXPECT_EQ(script_env_header({{"a-b", "1"}}), "");
}

TEST(AdminCommandLine, ThePrefixSetsPathBaseUrlTheUserAndHome) {
  const std::vector<std::string> entries{"/usr/local/bin", "/opt/homebrew/bin"};
  const std::string path = "PATH='/usr/local/bin:/opt/homebrew/bin':$PATH ";
  const std::string base = "VANTREL_BASE_URL='https://app.vantrel.ai' ";
  struct Case {
    std::optional<std::string> user;
    std::optional<fs::path> home;
    std::string expected;
  };
  const Case cases[] = {
      {"alice", "/Users/alice",
       path + base + "SUDO_USER='alice' USER='alice' HOME='/Users/alice' "},
      {"root", "/var/root", path + base + "HOME='/var/root' "},
      {"", std::nullopt, path + base},
      {std::nullopt, std::nullopt, path + base},
      {"bad\xff", std::nullopt, path + base},
      {"o'neil", "/Users/o'neil \"x\"",
       path + base + "SUDO_USER='o'\\''neil' USER='o'\\''neil' HOME='/Users/o'\\''neil \"x\"' "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(admin_env_prefix(entries, "https://app.vantrel.ai", c.user, c.home), c.expected)
        << c.expected;
  }
  EXPECT_EQ(admin_script_command("A='1' ", "/tmp/it's/vantrel-install-7.sh"),
            "A='1' /usr/bin/env bash '/tmp/it'\\''s/vantrel-install-7.sh'");
  EXPECT_EQ(admin_script_name(0), "vantrel-install-0.sh");
}

TEST(AdminCommandLine, PathEntriesAddTheNvmFolderOfAKnownHome) {
  TempFolder home{"admin-home"};
  EXPECT_EQ(admin_path_entries(std::nullopt),
            (std::vector<std::string>{"/usr/local/bin", "/opt/homebrew/bin"}));
  EXPECT_EQ(admin_path_entries(home.path()),
            (std::vector<std::string>{"/usr/local/bin", "/opt/homebrew/bin"}));
  home.write(".nvm/versions/node/v20/bin/node", "");
  EXPECT_EQ(admin_path_entries(home.path()),
            (std::vector<std::string>{"/usr/local/bin", "/opt/homebrew/bin",
                                      (home.path() / ".nvm/versions/node/v20/bin").string()}));
}

class AdminScript : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<HttpsServer>(); }
  static void TearDownTestSuite() { server_.reset(); }

  Answer run(const std::string& script, TextMap env = {},
             std::function<std::uint64_t()> clock = micros_since_epoch) {
    server_->set_routes({{"/admin.sh", {{"body", script}}}});
    AdminScriptSeams seams{FetchOptions{server_->ca_file()}, std::move(clock)};
    return run_task(run_remote_script_admin(RunScriptArgs{"/admin.sh", std::move(env)}, seams));
  }
  std::vector<std::string> script_files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tmp.path())) {
      if (entry.path().filename().string().starts_with("vantrel-install-"))
        names.push_back(entry.path().filename());
    }
    return names;
  }

  static std::unique_ptr<HttpsServer> server_;
  TempFolder tmp{"admin tmp 'q' \"d\" \\b"};
  TempFolder home{"admin home 'q' \"d\" \\b"};
  ScopedEnv tmpdir{"TMPDIR", tmp.path().string()};
  ScopedEnv home_env{"HOME", home.path().string()};
  ScopedEnv user{"USER", "alice"};
  ScopedEnv sudo_user{"SUDO_USER", std::nullopt};
  ScopedEnv base_url{"VANTREL_BASE_URL", server_->origin()};
  ScopedEnv path{"PATH", testing::path_with_fixture_bin()};
};

std::unique_ptr<HttpsServer> AdminScript::server_;

TEST_F(AdminScript, TheScriptRunsFromAPrivateFileWithThePagesEnvironmentAndIsRemoved) {
  auto got =
      run("echo \"$VANTREL_NONINTERACTIVE|$Q|$USER|$SUDO_USER|$HOME|$VANTREL_BASE_URL\"; stat -c "
          "%a \"$0\"",
          {{"VANTREL_NONINTERACTIVE", "1"}, {"Q", "it's \"x\" \\ y"}});
  const std::string first =
      "1|it's \"x\" \\ y|alice|alice|" + home.path().string() + "|" + server_->origin();
  EXPECT_EQ(answer_of(got),
            (json{{"exit_code", 0}, {"stdout", first + "\r600\n"}, {"stderr", ""}}));
  EXPECT_TRUE(script_files().empty());
}

// The root shell gets the page's entries as export lines: one for each key
// that is a shell name, and none for any other key, whose entry is left out
// while the script still runs.
TEST_F(AdminScript, OnlyKeysThatAreShellNamesAreExportedAndTheOthersLeftOut) {
  const std::string exports = "grep '^export ' \"$0\" | tr '\\n' '|'";
  struct Case {
    TextMap env;
    std::string header;  // the file's export lines, each ended by "|"
  };
  const Case cases[] = {
      {{{"VANTREL_NONINTERACTIVE", "1"}, {"A-B", "x"}}, "export VANTREL_NONINTERACTIVE='1'|"},
      {{{"Z_FINE", "1"}, {"with space", "x"}, {"A=B", "x"}, {"\xc3\xa9", "x"}, {"", "x"}},
       "export Z_FINE='1'|"},
      {{{"A-B", std::string("a\0b", 3)}}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(answer_of(run(exports, c.env)),
              (json{{"exit_code", 0}, {"stdout", c.header + "\n"}, {"stderr", ""}}))
        << c.header;
  }
  EXPECT_TRUE(script_files().empty());
}

// A NUL cannot stand in the script's text: bash would drop it, and the script
// would see a value other than the page's.
TEST_F(AdminScript, AnExportedValueWithNulIsRefusedBeforeAnyFileIsWritten) {
  EXPECT_EQ(answer_of(run("echo ran", {{"Z_FINE", "1"}, {"NUL", std::string("a\0b", 3)}})),
            "write script: invalid environment variable `NUL`");
  EXPECT_TRUE(script_files().empty());
}

TEST_F(AdminScript, ThePagesPathAndBaseUrlWinOverTheCommandLinesAndRootIsNoSudoUser) {
  ScopedEnv root{"USER", "root"};
  auto got = run("echo \"$VANTREL_BASE_URL|${SUDO_USER-unset}\"",
                 {{"VANTREL_BASE_URL", "https://page.example"}, {"PATH", "/usr/bin:/bin"}});
  EXPECT_EQ(answer_of(got),
            (json{{"exit_code", 0}, {"stdout", "https://page.example|unset\n"}, {"stderr", ""}}));
}

TEST_F(AdminScript, AFailingScriptIsOsascriptsReportNotAnError) {
  auto got = run("echo broken >&2; exit 3");
  ASSERT_TRUE(got.ok()) << got.error();
  EXPECT_EQ(got.value()["exit_code"], 1);
  EXPECT_TRUE(got.value()["stderr"].get<std::string>().ends_with("execution error: broken (3)\n"))
      << got.value();
  EXPECT_TRUE(script_files().empty());
}

TEST_F(AdminScript, TheRootShellReadsTheApplicationsStandardInput) {
  testing::ScopedStdin in("typed\n");
  EXPECT_EQ(answer_of(run("read -r line; echo \"got $line\"")),
            (json{{"exit_code", 0}, {"stdout", "got typed\n"}, {"stderr", ""}}));
}

TEST_F(AdminScript, NoFileOutlivesAFailedCall) {
  {
    // The system reaps osascript before it can be awaited.
    testing::ChildSignalIgnored reaped_by_the_system;
    EXPECT_EQ(answer_of(run("echo hi")), "spawn osascript: No child processes");
    EXPECT_TRUE(script_files().empty());
  }
  {
    ScopedEnv no_osascript{"PATH", "/usr/bin:/bin"};
    EXPECT_EQ(answer_of(run("echo hi")), "spawn osascript: No such file or directory");
    EXPECT_TRUE(script_files().empty());
  }
  ScopedEnv missing_tmp{"TMPDIR", (tmp.path() / "missing").string()};
  EXPECT_EQ(answer_of(run("echo hi")), "write script: No such file or directory");
  EXPECT_FALSE(fs::exists(tmp.path() / "missing"));
}

TEST_F(AdminScript, APlantedFileOrLinkOfTheSameNameIsNeverWrittenThrough) {
  const fs::path target = home.write("target.txt", "precious");
  tmp.write("vantrel-install-1000.sh", "planted");
  fs::create_symlink(target, tmp.path() / "vantrel-install-1001.sh");
  fs::create_symlink(tmp.path() / "nowhere", tmp.path() / "vantrel-install-1002.sh");
  auto got = run("echo \"$0\"", {}, [] { return std::uint64_t{1000}; });
  const std::string used = (tmp.path() / "vantrel-install-1003.sh").string();
  EXPECT_EQ(answer_of(got), (json{{"exit_code", 0}, {"stdout", used + "\n"}, {"stderr", ""}}));
  EXPECT_EQ(read_file(tmp.path() / "vantrel-install-1000.sh"), "planted");
  EXPECT_EQ(read_file(target), "precious");
  EXPECT_TRUE(fs::is_symlink(tmp.path() / "vantrel-install-1001.sh"));
  EXPECT_TRUE(fs::is_symlink(tmp.path() / "vantrel-install-1002.sh"));
  EXPECT_FALSE(fs::exists(used));

  for (int n = 1003; n < 1010; ++n)
    tmp.write("vantrel-install-" + std::to_string(n) + ".sh", "planted");
  EXPECT_EQ(answer_of(run("echo hi", {}, [] { return std::uint64_t{1003}; })),
            "write script: File exists");
  EXPECT_EQ(read_file(tmp.path() / "vantrel-install-1003.sh"), "planted");
}

}  // namespace
}  // namespace vantrel::commands
