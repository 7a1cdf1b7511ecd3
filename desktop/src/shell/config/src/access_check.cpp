#include "config/access_check.hpp"

#include "shell/access/permission_manifests.hpp"
#include "shell/access/resolved_access_table.hpp"
#include "webshell/acl/access_check.hpp"

#include <memory>
#include <stdexcept>

namespace vantrel {

void install_access_check(webshell::Context& context) {
  auto table = build_resolved_access_table();
  if (!table) throw std::runtime_error("access table: " + table.error());
  context.permission_catalogue =
      std::make_shared<const webshell::acl::PermissionManifests>(permission_manifests());
  // Built once and never changed afterwards, so calls read it without a lock.
  auto shared =
      std::make_shared<const webshell::acl::ResolvedAccessTable>(std::move(table).value());
  context.access = [shared](std::string_view key, const webshell::Caller& caller) -> std::string {
    webshell::acl::Caller who{caller.local, caller.url, caller.window_label, caller.webview_label};
    if (webshell::acl::check(*shared, key, who).admitted) return {};
    return webshell::acl::not_allowed_text(key);
  };
}

}  // namespace vantrel
