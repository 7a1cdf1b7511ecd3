#include "application_access.hpp"
#include "shell/access/permission_manifests.hpp"

#include "webshell/acl/access_check.hpp"
#include "webshell/acl/access_policy.hpp"
#include "webshell/acl/refusal_texts.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace webshell::acl;

const ResolvedAccessTable& table() {
  return acl_test::application_table();
}

const Caller LOCAL_MAIN{true, "app://localhost/index.html", "main", "main"};
const Caller SERVICE_MAIN{false, "https://app.vantrel.ai/dashboard", "main", "main"};

// Keys are compared whole and byte for byte.
class NearMissKeys : public testing::TestWithParam<std::string> {};

TEST_P(NearMissKeys, AreRefusedFromEveryAdmittedPage) {
  for (const Caller& caller : {LOCAL_MAIN, SERVICE_MAIN}) {
    Decision decision = check(table(), GetParam(), caller);
    EXPECT_FALSE(decision.admitted) << "\"" << GetParam() << "\" from " << caller.url;
    EXPECT_TRUE(decision.grants.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, NearMissKeys,
                         testing::Values("Window:hide", "window:Hide", "WINDOW:HIDE",
                                         "window:set-focus", "window_set_focus",
                                         "window:set_focus ", " window:set_focus", "window:hide\n",
                                         std::string("window:hide\0", 12), "OPEN_URL", "Open_url",
                                         "open-url", "open_url ", "allow-open-url",
                                         "__app__:open_url", "core:window:hide", "window:", ":hide",
                                         "", "dialog:ask", "dialog:confirm"));

// Commands that webshell declares but the table does not grant.
class UngrantedCommands : public testing::TestWithParam<std::string> {};

TEST_P(UngrantedCommands, AreRefusedWithTheExactText) {
  for (const Caller& caller : {LOCAL_MAIN, SERVICE_MAIN}) {
    EXPECT_FALSE(check(table(), GetParam(), caller).admitted) << GetParam();
  }
  EXPECT_EQ(not_allowed_text(GetParam()), "Command " + GetParam() + " not allowed by ACL");
}

INSTANTIATE_TEST_SUITE_P(Keys, UngrantedCommands,
                         testing::Values("shell:execute", "shell:spawn", "shell:kill",
                                         "shell:write_stdin", "window:close", "window:destroy",
                                         "window:create", "window:set_title", "app:hide",
                                         "app:show", "webview:print", "webview:create_window",
                                         "webview:hide"));

// A name that reaches no command is answered as the page spelled it.
TEST(RefusalTexts, NameTheCommandAsCalled) {
  for (std::string key : {"no_such_command", "", "plugin:x|y", "a b"}) {
    EXPECT_EQ(not_found_text(key), "Command " + key + " not found");
  }
}

TEST(AccessCheck, TheLocalFlagDecidesThePageNotTheUrl) {
  Caller remote_claiming_local{false, "app://localhost/index.html", "main", "main"};
  EXPECT_FALSE(check(table(), "open_url", remote_claiming_local).admitted);
  Caller local_with_any_url{true, "https://evil.example/", "main", "main"};
  EXPECT_TRUE(check(table(), "open_url", local_with_any_url).admitted);
}

TEST(AccessCheck, AWebviewLabelAloneDoesNotAdmitWithoutWebviewPatterns) {
  Caller caller{true, "", "other", "main"};
  EXPECT_FALSE(check(table(), "event:listen", caller).admitted);
}

TEST(AccessCheck, TheServiceOriginIsFixedAtBuildTime) {
  ::setenv("VANTREL_BASE_URL", "https://evil.example", 1);
  auto built = vantrel::shell::build_resolved_access_table();
  ::unsetenv("VANTREL_BASE_URL");
  ASSERT_TRUE(built) << built.error();
  Caller caller{false, "https://evil.example/", "main", "main"};
  EXPECT_FALSE(check(built.value(), "daemon_status", caller).admitted);
}

// A small table of its own shows the rules the application's table does not
// exercise: webview patterns, a denied key, and own commands left unchecked.
ResolvedAccessTable fixture_table(bool checks_own_commands) {
  AccessPolicy policy;
  policy.local = true;
  policy.remote_patterns = {"https://app.vantrel.ai"};
  policy.window_patterns = {"main"};
  policy.webview_patterns = {"panel-*"};
  policy.permissions = {{"core:event", std::nullopt}, {"__app__", "allow-daemon-status"}};
  auto built = resolve_access_table(vantrel::shell::permission_manifests(), policy);
  if (!built) ADD_FAILURE() << built.error();
  ResolvedAccessTable t = std::move(built).value();
  t.checks_own_commands = checks_own_commands;
  return t;
}

TEST(AccessCheck, AWebviewPatternAdmitsAnyWindow) {
  ResolvedAccessTable t = fixture_table(true);
  EXPECT_TRUE(check(t, "event:listen", {true, "", "other", "panel-1"}).admitted);
  EXPECT_FALSE(check(t, "event:listen", {true, "", "other", "panel"}).admitted);
}

TEST(AccessCheck, ADeniedKeyIsRefusedWhateverItsGrants) {
  ResolvedAccessTable t = fixture_table(true);
  t.denied.emplace("event:listen", t.allowed.at("event:listen"));
  EXPECT_FALSE(check(t, "event:listen", LOCAL_MAIN).admitted);
  EXPECT_TRUE(check(t, "event:emit", LOCAL_MAIN).admitted);
}

TEST(AccessCheck, UncheckedOwnCommandsAreAdmittedOnLocalPagesOnly) {
  ResolvedAccessTable t = fixture_table(false);
  Decision local = check(t, "open_url", LOCAL_MAIN);
  EXPECT_TRUE(local.admitted);
  EXPECT_TRUE(local.grants.empty());
  EXPECT_FALSE(check(t, "open_url", SERVICE_MAIN).admitted);
  EXPECT_FALSE(check(t, "window:hide", LOCAL_MAIN).admitted);
}

TEST(AccessCheck, CheckedOwnCommandsNeedTheirEntryOnLocalPagesToo) {
  ResolvedAccessTable t = fixture_table(true);
  EXPECT_FALSE(check(t, "open_url", LOCAL_MAIN).admitted);
  EXPECT_TRUE(check(t, "daemon_status", LOCAL_MAIN).admitted);
}

}  // namespace
