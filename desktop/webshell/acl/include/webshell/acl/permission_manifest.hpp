#pragma once
// The permission catalogue: for each namespace of commands that pages can
// reach, the permissions that exist, the commands each allows or denies, and
// the permissions that its default set bundles. A permission grants nothing
// until the access table names it.

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace webshell::acl {

struct PermissionCommands {
  std::vector<std::string> allow;
  std::vector<std::string> deny;
};

struct PermissionScope {
  std::optional<std::vector<nlohmann::json>> allow;
  std::optional<std::vector<nlohmann::json>> deny;
};

struct Permission {
  std::string identifier;
  std::optional<std::string> description;
  PermissionCommands commands;
  PermissionScope scope;
};

// Each entry names a permission of the same manifest, or another manifest by
// its key, meaning that manifest's default set.
struct PermissionSet {
  std::string identifier;
  std::string description;
  std::vector<std::string> permissions;
};

struct PermissionManifest {
  std::optional<PermissionSet> default_set;
  std::map<std::string, Permission, std::less<>> permissions;
  std::map<std::string, PermissionSet, std::less<>> sets;
  std::optional<nlohmann::json> scope_schema;
};

// By manifest key, in byte order of the keys.
using PermissionManifests = std::map<std::string, PermissionManifest, std::less<>>;

}  // namespace webshell::acl
