#include "webshell/acl/access_policy.hpp"

#include "webshell/acl/permission_naming.hpp"
#include "webshell/acl/remote_url_pattern.hpp"

#include <set>

namespace webshell::acl {
namespace {

Expected<std::set<std::string>> granted_keys(const PermissionManifests& manifests,
                                             const AccessPolicy& policy) {
  std::set<std::string> keys;
  for (const NamedPermission& named : policy.permissions) {
    auto granted = resolve_permission(manifests, named);
    if (!granted) return Failure{granted.error()};
    for (const GrantedCommand& command : granted.value()) {
      keys.insert(command_key(command.manifest, command.command));
    }
  }
  return keys;
}

Expected<std::vector<GlobPattern>> compile_globs(const std::vector<std::string>& texts) {
  std::vector<GlobPattern> globs;
  for (const std::string& text : texts) {
    auto glob = GlobPattern::compile(text);
    if (!glob) return Failure{glob.error()};
    globs.push_back(std::move(glob).value());
  }
  return globs;
}

Expected<AccessGrant> make_grant(GrantContext context, const AccessPolicy& policy) {
  auto windows = compile_globs(policy.window_patterns);
  if (!windows) return Failure{windows.error()};
  auto webviews = compile_globs(policy.webview_patterns);
  if (!webviews) return Failure{webviews.error()};
  return AccessGrant{std::move(context), std::move(windows).value(), std::move(webviews).value(),
                     std::nullopt};
}

Expected<std::vector<AccessGrant>> make_grants(const AccessPolicy& policy) {
  std::vector<AccessGrant> grants;
  if (policy.local) {
    auto grant = make_grant(LocalContext{}, policy);
    if (!grant) return Failure{grant.error()};
    grants.push_back(std::move(grant).value());
  }
  for (const std::string& text : policy.remote_patterns) {
    auto pattern = compile_remote_url_pattern(text);
    if (!pattern) return Failure{pattern.error()};
    auto grant = make_grant(RemoteContext{std::move(pattern).value(), text}, policy);
    if (!grant) return Failure{grant.error()};
    grants.push_back(std::move(grant).value());
  }
  return grants;
}

}  // namespace

Expected<ResolvedAccessTable> resolve_access_table(const PermissionManifests& manifests,
                                                   const AccessPolicy& policy) {
  if (!policy.local && policy.remote_patterns.empty()) {
    return Failure{"the access policy admits no page"};
  }
  auto keys = granted_keys(manifests, policy);
  if (!keys) return Failure{keys.error()};
  ResolvedAccessTable table;
  for (const std::string& key : keys.value()) {
    auto grants = make_grants(policy);
    if (!grants) return Failure{grants.error()};
    table.allowed.emplace(key, std::move(grants).value());
  }
  table.checks_own_commands = true;
  return table;
}

}  // namespace webshell::acl
