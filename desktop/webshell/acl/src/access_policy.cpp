#include "webshell/acl/access_policy.hpp"

#include "webshell/acl/permission_naming.hpp"
#include "webshell/acl/remote_url_pattern.hpp"

#include <set>

namespace webshell::acl {
namespace {

base::Outcome<std::set<std::string>> granted_keys(const PermissionManifests& manifests,
                                                  const AccessPolicy& policy) {
  std::set<std::string> keys;
  for (const NamedPermission& named : policy.permissions) {
    auto granted = resolve_permission(manifests, named);
    if (!granted) return base::Fail{granted.error()};
    for (const GrantedCommand& command : granted.value()) {
      keys.insert(command_key(command.manifest, command.command));
    }
  }
  return keys;
}

base::Outcome<std::vector<GlobPattern>> compile_globs(const std::vector<std::string>& texts) {
  std::vector<GlobPattern> globs;
  for (const std::string& text : texts) {
    auto glob = GlobPattern::compile(text);
    if (!glob) return base::Fail{glob.error()};
    globs.push_back(std::move(glob).value());
  }
  return globs;
}

base::Outcome<AccessGrant> make_grant(GrantContext context, const AccessPolicy& policy) {
  auto windows = compile_globs(policy.window_patterns);
  if (!windows) return base::Fail{windows.error()};
  auto webviews = compile_globs(policy.webview_patterns);
  if (!webviews) return base::Fail{webviews.error()};
  return AccessGrant{std::move(context), std::move(windows).value(), std::move(webviews).value(),
                     std::nullopt};
}

base::Outcome<std::vector<AccessGrant>> make_grants(const AccessPolicy& policy) {
  std::vector<AccessGrant> grants;
  if (policy.local) {
    auto grant = make_grant(LocalContext{}, policy);
    if (!grant) return base::Fail{grant.error()};
    grants.push_back(std::move(grant).value());
  }
  for (const std::string& text : policy.remote_patterns) {
    auto pattern = compile_remote_url_pattern(text);
    if (!pattern) return base::Fail{pattern.error()};
    auto grant = make_grant(RemoteContext{std::move(pattern).value(), text}, policy);
    if (!grant) return base::Fail{grant.error()};
    grants.push_back(std::move(grant).value());
  }
  return grants;
}

}  // namespace

base::Outcome<ResolvedAccessTable> resolve_access_table(const PermissionManifests& manifests,
                                                        const AccessPolicy& policy) {
  if (!policy.local && policy.remote_patterns.empty()) {
    return base::Fail{"the access policy admits no page"};
  }
  auto keys = granted_keys(manifests, policy);
  if (!keys) return base::Fail{keys.error()};
  ResolvedAccessTable table;
  for (const std::string& key : keys.value()) {
    auto grants = make_grants(policy);
    if (!grants) return base::Fail{grants.error()};
    table.allowed.emplace(key, std::move(grants).value());
  }
  table.checks_own_commands = true;
  return table;
}

}  // namespace webshell::acl
