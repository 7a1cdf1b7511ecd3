#pragma once
// Building the resolved access table from the catalogue: every command that
// the policy's permissions grant gets one grant per context (the embedded
// pages first, then each remote pattern in order), each grant with its own
// compiled window and webview patterns and no scope.

#include "base/outcome.hpp"
#include "webshell/acl/access_table.hpp"
#include "webshell/acl/permission_manifest.hpp"
#include "webshell/acl/permission_resolution.hpp"

#include <string>
#include <vector>

namespace webshell::acl {

struct AccessPolicy {
  bool local = false;
  std::vector<std::string> remote_patterns;   // URL pattern constructor strings
  std::vector<std::string> window_patterns;   // globs
  std::vector<std::string> webview_patterns;  // globs
  std::vector<NamedPermission> permissions;
};

// Fails when a permission does not resolve or a pattern does not compile;
// start-up cannot go on without its table.
base::Outcome<ResolvedAccessTable> resolve_access_table(const PermissionManifests& manifests,
                                                        const AccessPolicy& policy);

}  // namespace webshell::acl
