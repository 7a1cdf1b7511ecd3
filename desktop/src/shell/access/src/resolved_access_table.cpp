#include "shell/access/resolved_access_table.hpp"

#include "core/main_window.hpp"
#include "core/service_domain.hpp"
#include "shell/access/app_command_coverage.hpp"
#include "shell/access/permission_manifests.hpp"

#include "core/base_url.hpp"
#include "webshell/acl/access_policy.hpp"
#include "webshell/acl/permission_naming.hpp"

namespace vantrel::shell {
namespace {

namespace acl = webshell::acl;

acl::NamedPermission default_set_of(std::string_view manifest) {
  return {std::string(manifest), std::nullopt};
}

acl::NamedPermission permission_of(std::string_view manifest, std::string identifier) {
  return {std::string(manifest), std::move(identifier)};
}

std::vector<acl::NamedPermission> granted_permissions() {
  std::vector<acl::NamedPermission> granted;
  for (const auto& command : commands::app_commands()) {
    granted.push_back(permission_of(acl::APP_MANIFEST_KEY, acl::allow_permission_id(command.name)));
  }
  for (std::string_view manifest : {"core", "dialog", "notification", "process", "shell"}) {
    granted.push_back(default_set_of(manifest));
  }
  for (std::string_view command : {"hide", "show", "set_focus"}) {
    granted.push_back(permission_of("core:window", acl::allow_permission_id(command)));
  }
  return granted;
}

acl::AccessPolicy access_policy() {
  acl::AccessPolicy policy;
  policy.local = true;
  // The built-in service origin is the dashboard's main host over HTTPS.
  policy.remote_patterns = {BUILT_IN_BASE_URL, "https://*." + std::string(SERVICE_DOMAIN)};
  policy.window_patterns = {MAIN_WINDOW_LABEL};
  policy.permissions = granted_permissions();
  return policy;
}

}  // namespace

base::Outcome<acl::ResolvedAccessTable> build_resolved_access_table() {
  auto table = acl::resolve_access_table(permission_manifests(), access_policy());
  if (!table) return table;
  const auto faults = app_command_faults(commands::app_commands(), table.value());
  if (faults.empty()) return table;
  std::string text = "application commands: " + faults.front();
  for (auto fault = faults.begin() + 1; fault != faults.end(); ++fault) text += "; " + *fault;
  return base::Fail{std::move(text)};
}

}  // namespace vantrel::shell
