#include "application_access.hpp"

#include "webshell/acl/permission_resolution.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace webshell::acl {
namespace {

const PermissionManifests& catalogue() {
  return acl_test::application_catalogue();
}

std::set<std::string> granted(const NamedPermission& named) {
  auto commands = resolve_permission(catalogue(), named);
  EXPECT_TRUE(commands) << commands.error();
  std::set<std::string> out;
  if (commands) {
    for (const GrantedCommand& c : commands.value()) out.insert(c.manifest + " " + c.command);
  }
  return out;
}

TEST(PermissionResolution, APermissionGrantsTheCommandItAllows) {
  EXPECT_EQ(granted({"__app__", "allow-open-url"}), std::set<std::string>{"__app__ open_url"});
  EXPECT_EQ(granted({"dialog", "allow-ask"}), std::set<std::string>{"dialog message"});
}

TEST(PermissionResolution, ADenyingPermissionGrantsNothing) {
  EXPECT_TRUE(granted({"core:window", "deny-close"}).empty());
}

TEST(PermissionResolution, ADefaultSetGrantsWhatItsEntriesGrantInTheirManifest) {
  EXPECT_EQ(granted({"dialog", std::nullopt}),
            (std::set<std::string>{"dialog message", "dialog open", "dialog save"}));
  EXPECT_EQ(granted({"core:window", std::nullopt}).size(), 28u);
  EXPECT_FALSE(granted({"core:window", std::nullopt}).contains("core:window hide"));
}

TEST(PermissionResolution, TheUmbrellaGrantsTheNineCoreDefaultSets) {
  std::set<std::string> core = granted({"core", std::nullopt});
  EXPECT_EQ(core.size(), 92u);
  std::set<std::string> expected;
  for (const char* module : {"core:path", "core:event", "core:window", "core:webview", "core:app",
                             "core:image", "core:resources", "core:menu", "core:tray"}) {
    for (const std::string& c : granted({module, std::nullopt})) expected.insert(c);
  }
  EXPECT_EQ(core, expected);
}

TEST(PermissionResolution, UnknownNamesAreErrorsAndNothingIsFolded) {
  for (const NamedPermission& named : std::initializer_list<NamedPermission>{
           {"__app__", "allow-open_url"},
           {"__app__", "allow-Open-url"},
           {"__app__", std::nullopt},  // the application's manifest has no default set
           {"Core", std::nullopt},
           {"window", "allow-hide"},
           {"core:window", "allow-set_focus"}}) {
    auto commands = resolve_permission(catalogue(), named);
    EXPECT_FALSE(commands) << named.manifest << " " << named.permission.value_or("(default)");
  }
}

TEST(PermissionResolution, ADefaultSetThatRefersBackToItselfIsAnError) {
  PermissionManifests manifests;
  manifests["a"].default_set = PermissionSet{"default", "", {"b"}};
  manifests["b"].default_set = PermissionSet{"default", "", {"a"}};
  auto commands = resolve_permission(manifests, {"a", std::nullopt});
  ASSERT_FALSE(commands);
  EXPECT_NE(commands.error().find("refers to itself"), std::string::npos) << commands.error();
}

TEST(PermissionResolution, AnEntryNamingNeitherAPermissionNorAManifestIsAnError) {
  PermissionManifests manifests;
  manifests["a"].default_set = PermissionSet{"default", "", {"allow-missing"}};
  EXPECT_FALSE(resolve_permission(manifests, {"a", std::nullopt}));
}

}  // namespace
}  // namespace webshell::acl
