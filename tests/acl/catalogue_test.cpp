#include "application_access.hpp"

#include "webshell/acl/permission_naming.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using webshell::acl::Permission;
using webshell::acl::PermissionManifest;
using webshell::acl::PermissionManifests;

const PermissionManifests& catalogue() {
  return acl_test::application_catalogue();
}

const PermissionManifest& manifest(const std::string& key) {
  return catalogue().at(key);
}

// The one command that a permission allows or denies.
std::string command_of(const Permission& p) {
  return p.commands.allow.empty() ? p.commands.deny.at(0) : p.commands.allow.at(0);
}

std::set<std::string> commands_of(const PermissionManifest& m) {
  std::set<std::string> commands;
  for (const auto& [id, p] : m.permissions) commands.insert(command_of(p));
  return commands;
}

std::string test_name(std::string key) {
  std::replace_if(
      key.begin(), key.end(), [](char c) { return !std::isalnum(c); }, '_');
  return key;
}

TEST(Catalogue, HoldsFifteenManifestsInKeyOrderTheApplicationsFirst) {
  std::vector<std::string> keys;
  for (const auto& [key, m] : catalogue()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "__app__", "core", "core:app", "core:event", "core:image", "core:menu",
                      "core:path", "core:resources", "core:tray", "core:webview", "core:window",
                      "dialog", "notification", "process", "shell"}));
}

struct ManifestCounts {
  std::string key;
  std::size_t permissions;
  std::size_t commands;
  std::optional<std::size_t> default_set;  // none: the manifest has no default set
};

void PrintTo(const ManifestCounts& c, std::ostream* os) {
  *os << c.key;
}

class ManifestShape : public testing::TestWithParam<ManifestCounts> {};

TEST_P(ManifestShape, HasItsPermissionsCommandsAndDefaultSet) {
  const ManifestCounts& c = GetParam();
  const PermissionManifest& m = manifest(c.key);
  EXPECT_EQ(m.permissions.size(), c.permissions);
  EXPECT_EQ(commands_of(m).size(), c.commands);
  ASSERT_EQ(m.default_set.has_value(), c.default_set.has_value());
  if (m.default_set) {
    EXPECT_EQ(m.default_set->permissions.size(), *c.default_set);
    EXPECT_EQ(m.default_set->identifier, "default");
    EXPECT_EQ(m.default_set->description, "");
  }
  EXPECT_TRUE(m.sets.empty());
  EXPECT_FALSE(m.scope_schema);
}

INSTANTIATE_TEST_SUITE_P(
    AllFifteen, ManifestShape,
    testing::Values(ManifestCounts{"__app__", 18, 18, std::nullopt},
                    ManifestCounts{"core", 0, 0, 9}, ManifestCounts{"core:app", 30, 15, 8},
                    ManifestCounts{"core:event", 8, 4, 4}, ManifestCounts{"core:image", 10, 5, 5},
                    ManifestCounts{"core:menu", 44, 22, 22}, ManifestCounts{"core:path", 16, 8, 8},
                    ManifestCounts{"core:resources", 2, 1, 1},
                    ManifestCounts{"core:tray", 24, 12, 12},
                    ManifestCounts{"core:webview", 36, 18, 4},
                    ManifestCounts{"core:window", 156, 78, 28}, ManifestCounts{"dialog", 10, 3, 3},
                    ManifestCounts{"notification", 32, 16, 16}, ManifestCounts{"process", 4, 2, 2},
                    ManifestCounts{"shell", 10, 5, 1}),
    [](const auto& case_info) { return test_name(case_info.param.key); });

TEST(Catalogue, HoldsFourHundredPermissions) {
  std::size_t total = 0;
  for (const auto& [key, m] : catalogue()) total += m.permissions.size();
  EXPECT_EQ(total, 400u);
}

// "allow-" or "deny-" and the command with underscores as hyphens; the
// dialog's ask and confirm permissions stand for its message command.
std::string expected_identifier(const std::string& key, const Permission& p) {
  std::string verb = p.commands.allow.empty() ? "deny-" : "allow-";
  std::string name = command_of(p);
  if (key == "dialog" && (p.identifier.ends_with("-ask") || p.identifier.ends_with("-confirm"))) {
    name = p.identifier.substr(verb.size());
  }
  std::replace(name.begin(), name.end(), '_', '-');
  return verb + name;
}

TEST(Catalogue, EveryPermissionCoversOneCommandAndIsNamedAfterIt) {
  for (const auto& [key, m] : catalogue()) {
    for (const auto& [id, p] : m.permissions) {
      SCOPED_TRACE(key + " " + id);
      EXPECT_EQ(p.identifier, id);
      EXPECT_EQ(p.commands.allow.size() + p.commands.deny.size(), 1u);
      EXPECT_EQ(id, expected_identifier(key, p));
      EXPECT_FALSE(p.description);
      EXPECT_FALSE(p.scope.allow);
      EXPECT_FALSE(p.scope.deny);
    }
  }
}

TEST(Catalogue, WebshellsPermissionsComeInAllowDenyPairs) {
  for (const auto& [key, m] : catalogue()) {
    if (key == "__app__") continue;
    for (const auto& [id, p] : m.permissions) {
      if (!id.starts_with("allow-")) continue;
      auto deny = m.permissions.find("deny-" + id.substr(6));
      ASSERT_NE(deny, m.permissions.end()) << key << " " << id;
      EXPECT_EQ(deny->second.commands.deny, p.commands.allow) << key << " " << id;
    }
  }
}

TEST(Catalogue, TheApplicationsManifestOnlyAllowsAndNamesByteForByte) {
  const PermissionManifest& app = manifest("__app__");
  for (const auto& [id, p] : app.permissions) EXPECT_TRUE(p.commands.deny.empty()) << id;
  ASSERT_TRUE(app.permissions.contains("allow-open-url"));
  EXPECT_EQ(app.permissions.at("allow-open-url").commands.allow,
            std::vector<std::string>{"open_url"});
  for (const char* near_miss : {"allow-open_url", "allow-Open-url", "deny-open-url", "open_url"}) {
    EXPECT_FALSE(app.permissions.contains(near_miss)) << near_miss;
  }
}

TEST(Catalogue, DialogAskAndConfirmAllowTheMessageCommandOutsideTheDefaultSet) {
  const PermissionManifest& dialog = manifest("dialog");
  for (const char* name : {"ask", "confirm", "message"}) {
    EXPECT_EQ(dialog.permissions.at("allow-" + std::string(name)).commands.allow,
              std::vector<std::string>{"message"});
    EXPECT_EQ(dialog.permissions.at("deny-" + std::string(name)).commands.deny,
              std::vector<std::string>{"message"});
  }
  EXPECT_EQ(dialog.default_set->permissions,
            (std::vector<std::string>{"allow-message", "allow-save", "allow-open"}));
}

TEST(Catalogue, TheUmbrellaBundlesTheNineCoreModulesInItsOrder) {
  const PermissionManifest& core = manifest("core");
  EXPECT_TRUE(core.permissions.empty());
  EXPECT_EQ(core.default_set->permissions,
            (std::vector<std::string>{"core:path", "core:event", "core:window", "core:webview",
                                      "core:app", "core:image", "core:resources", "core:menu",
                                      "core:tray"}));
}

TEST(Catalogue, DefaultSetsNameAllowingPermissionsOfTheirOwnManifest) {
  for (const auto& [key, m] : catalogue()) {
    if (key == "core" || !m.default_set) continue;
    for (const std::string& entry : m.default_set->permissions) {
      ASSERT_TRUE(m.permissions.contains(entry)) << key << " " << entry;
      EXPECT_FALSE(m.permissions.at(entry).commands.allow.empty()) << key << " " << entry;
    }
  }
}

struct OutsideDefault {
  std::string key;
  std::size_t count;
  std::set<std::string> among_them;
};

void PrintTo(const OutsideDefault& c, std::ostream* os) {
  *os << c.key;
}

class CommandsOutsideTheDefaultSet : public testing::TestWithParam<OutsideDefault> {};

TEST_P(CommandsOutsideTheDefaultSet, HavePermissionsThatNoDefaultSetGrants) {
  const PermissionManifest& m = manifest(GetParam().key);
  std::set<std::string> outside = commands_of(m);
  for (const std::string& entry : m.default_set->permissions) {
    outside.erase(m.permissions.at(entry).commands.allow.at(0));
  }
  EXPECT_EQ(outside.size(), GetParam().count);
  for (const std::string& command : GetParam().among_them) {
    EXPECT_TRUE(outside.contains(command)) << GetParam().key << " " << command;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Manifests, CommandsOutsideTheDefaultSet,
    testing::Values(OutsideDefault{"core:app",
                                   7,
                                   {"hide", "show", "default_window_icon", "list_data_stores",
                                    "remove_data_store", "set_theme", "set_dock_visibility"}},
                    OutsideDefault{
                        "core:webview",
                        14,
                        {"create", "create_window", "print", "reparent", "clear_browsing_data",
                         "set_auto_resize", "set_background_color", "set_focus", "set_position",
                         "set_size", "set_zoom", "close", "hide", "show"}},
                    OutsideDefault{"core:window",
                                   50,
                                   {"close", "destroy", "create", "hide", "show", "set_focus",
                                    "set_size", "set_position", "set_title"}},
                    OutsideDefault{"shell", 4, {"execute", "kill", "spawn", "write_stdin"}},
                    OutsideDefault{"dialog", 0, {}}, OutsideDefault{"notification", 0, {}},
                    OutsideDefault{"core:menu", 0, {}}, OutsideDefault{"core:tray", 0, {}}),
    [](const auto& case_info) { return test_name(case_info.param.key); });

}  // namespace
