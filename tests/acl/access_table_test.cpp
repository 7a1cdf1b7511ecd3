#include "expected_access_keys.hpp"

#include "application_access.hpp"
#include "shell/access/permission_manifests.hpp"

#include "webshell/acl/access_policy.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

namespace {

using namespace webshell::acl;

const ResolvedAccessTable& table() {
  return acl_test::application_table();
}

std::string listed(const std::set<std::string>& keys) {
  std::string out;
  for (const std::string& key : keys) out += " " + key;
  return out;
}

TEST(ResolvedAccessTable, AllowsExactlyTheExpectedKeys) {
  std::set<std::string> expected(acl_test::EXPECTED_ACCESS_KEYS.begin(),
                                 acl_test::EXPECTED_ACCESS_KEYS.end());
  std::set<std::string> actual;
  for (const auto& [key, grants] : table().allowed) actual.insert(key);
  std::set<std::string> missing, extra;
  for (const std::string& key : expected) {
    if (!actual.contains(key)) missing.insert(key);
  }
  for (const std::string& key : actual) {
    if (!expected.contains(key)) extra.insert(key);
  }
  EXPECT_TRUE(missing.empty()) << "missing:" << listed(missing);
  EXPECT_TRUE(extra.empty()) << "not expected:" << listed(extra);
  EXPECT_EQ(table().allowed.size(), 135u);
}

TEST(ResolvedAccessTable, EveryKeyHasTheLocalMainHostAndSubdomainGrantsForWindowMain) {
  for (const auto& [key, grants] : table().allowed) {
    SCOPED_TRACE(key);
    ASSERT_EQ(grants.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<LocalContext>(grants[0].context));
    ASSERT_TRUE(std::holds_alternative<RemoteContext>(grants[1].context));
    ASSERT_TRUE(std::holds_alternative<RemoteContext>(grants[2].context));
    EXPECT_EQ(std::get<RemoteContext>(grants[1].context).text, "https://app.vantrel.ai");
    EXPECT_EQ(std::get<RemoteContext>(grants[2].context).text, "https://*.vantrel.ai");
    for (const AccessGrant& grant : grants) {
      ASSERT_EQ(grant.window_patterns.size(), 1u);
      EXPECT_EQ(grant.window_patterns[0].text(), "main");
      EXPECT_TRUE(grant.webview_patterns.empty());
      EXPECT_FALSE(grant.scope_ref);
    }
  }
}

TEST(ResolvedAccessTable, DeniesNothingCarriesNoScopesAndChecksOwnCommands) {
  EXPECT_TRUE(table().denied.empty());
  EXPECT_TRUE(table().command_scopes.empty());
  EXPECT_TRUE(table().global_scopes.empty());
  EXPECT_TRUE(table().checks_own_commands);
}

AccessPolicy policy_with(std::vector<std::string> remotes, std::vector<std::string> windows,
                         std::vector<NamedPermission> permissions) {
  AccessPolicy policy;
  policy.local = true;
  policy.remote_patterns = std::move(remotes);
  policy.window_patterns = std::move(windows);
  policy.permissions = std::move(permissions);
  return policy;
}

// Start-up ends on any of these, so each must come back as an error.
TEST(ResolvedAccessTable, ABadPatternOrPermissionFailsTheBuildNamingIt) {
  struct Case {
    AccessPolicy policy;
    std::string named;
  };
  NamedPermission open_url{"__app__", "allow-open-url"};
  for (const Case& c : {
           Case{policy_with({"https://app.vantrel.ai/(\\d+)"}, {"main"}, {open_url}), "(\\d+)"},
           Case{policy_with({"app.vantrel.ai"}, {"main"}, {open_url}), "app.vantrel.ai"},
           Case{policy_with({}, {"[main"}, {open_url}), "[main"},
           Case{policy_with({}, {"main"}, {{"__app__", "allow-open_url"}}), "allow-open_url"},
       }) {
    auto built = resolve_access_table(vantrel::shell::permission_manifests(), c.policy);
    ASSERT_FALSE(built) << c.named;
    EXPECT_NE(built.error().find(c.named), std::string::npos) << built.error();
  }
}

TEST(ResolvedAccessTable, APolicyThatAdmitsNoPageFailsTheBuild) {
  AccessPolicy policy = policy_with({}, {"main"}, {{"__app__", "allow-open-url"}});
  policy.local = false;
  EXPECT_FALSE(resolve_access_table(vantrel::shell::permission_manifests(), policy));
}

}  // namespace
