#include "webshell/acl/access_check.hpp"

#include "webshell/acl/permission_naming.hpp"

#include <algorithm>
#include <optional>

namespace webshell::acl {
namespace {

bool any_matches(const std::vector<GlobPattern>& patterns, std::string_view label) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const GlobPattern& p) { return p.matches(label); });
}

// The page's URL is split once per call, and only when a remote grant asks.
class PageMatcher {
 public:
  explicit PageMatcher(const Caller& caller) : caller_(caller) {}

  bool matches(const GrantContext& context) {
    if (std::holds_alternative<LocalContext>(context)) return caller_.local;
    if (caller_.local) return false;
    if (!split_) split_ = split_url(caller_.url);
    return *split_ && std::get<RemoteContext>(context).pattern.matches(**split_);
  }

 private:
  const Caller& caller_;
  std::optional<std::optional<UrlComponents>> split_;
};

}  // namespace

Decision check(const ResolvedAccessTable& table, std::string_view key, const Caller& caller) {
  if (!table.checks_own_commands && caller.local && is_app_command_key(key)) return {true, {}};
  if (table.denied.find(key) != table.denied.end()) return {};
  auto entry = table.allowed.find(key);
  if (entry == table.allowed.end()) return {};
  Decision decision;
  PageMatcher page(caller);
  for (const AccessGrant& grant : entry->second) {
    bool labels = any_matches(grant.webview_patterns, caller.webview_label) ||
                  any_matches(grant.window_patterns, caller.window_label);
    if (labels && page.matches(grant.context)) decision.grants.push_back(&grant);
  }
  decision.admitted = !decision.grants.empty();
  return decision;
}

}  // namespace webshell::acl
