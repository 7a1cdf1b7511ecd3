#pragma once
// What naming a permission grants. A permission contributes the commands it
// allows. A default set contributes what each of its entries contributes,
// each resolved in the set's own manifest: an entry names a permission of that
// manifest, or another manifest whose default set it then stands for. Keys and
// identifiers compare byte for byte: no case folding, no hyphen for underscore.

#include "base/outcome.hpp"
#include "webshell/acl/permission_manifest.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace webshell::acl {

// A permission of a manifest, or (no identifier) that manifest's default set.
struct NamedPermission {
  std::string manifest;
  std::optional<std::string> permission;
};

struct GrantedCommand {
  std::string manifest;
  std::string command;
  friend bool operator==(const GrantedCommand&, const GrantedCommand&) = default;
};

// An unknown manifest or permission, a manifest without a default set, and a
// default set that refers back to itself are errors.
base::Outcome<std::vector<GrantedCommand>> resolve_permission(const PermissionManifests& manifests,
                                                              const NamedPermission& named);

}  // namespace webshell::acl
