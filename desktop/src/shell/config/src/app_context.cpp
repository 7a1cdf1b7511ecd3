#include "shell/config/app_context.hpp"

#include "core/main_window.hpp"
#include "shell/access/resolved_access_table.hpp"
#include "shell/config/embedded_assets.hpp"
#include "shell/config/window_icon.hpp"
#include "webshell/api_scripts.hpp"

#include <memory>
#include <stdexcept>

namespace vantrel::shell {
namespace {

webshell::WindowConfig main_window_config() {
  webshell::WindowConfig w;
  w.label = MAIN_WINDOW_LABEL;
  w.page = "index.html";
  w.title = "Vantrel";
  w.width = 1100;
  w.height = 760;
  w.min_width = 720;
  w.min_height = 520;
  w.center = true;
  w.user_agent = WINDOW_USER_AGENT;
  return w;
}

// Semantic Versioning core "MAJOR.MINOR.PATCH"; a build-time constant, so a
// failure here is a broken build.
webshell::PackageInfo package_info() {
  webshell::PackageInfo p{PRODUCT_NAME, APP_VERSION,     0,        0, 0,
                          "Vantrel",    APP_DESCRIPTION, "vantrel"};
  if (std::sscanf(APP_VERSION, "%d.%d.%d", &p.major, &p.minor, &p.patch) != 3) {
    throw std::logic_error("the version is not a semantic version");
  }
  return p;
}

std::shared_ptr<const webshell::acl::ResolvedAccessTable> access_table() {
  auto table = build_resolved_access_table();
  if (!table) throw std::runtime_error("access table: " + table.error());
  return std::make_shared<const webshell::acl::ResolvedAccessTable>(std::move(table).value());
}

}  // namespace

webshell::EmbeddedAssets embedded_assets_record() {
  return embedded_assets(PAGE_ASSETS(), PAGE_SCRIPT_HASH);
}

webshell::Context build_app_context(webshell::EmbeddedAssets assets) {
  webshell::Context c;
  c.product_name = PRODUCT_NAME;
  c.version = APP_VERSION;
  c.identifier = APP_IDENTIFIER;
  c.windows = {main_window_config()};
  c.dev_url = DEV_URL;
  c.frontend_dist = FRONTEND_DIST;
  c.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                    "icons/icon.icns", "icons/icon.ico"};
  c.plugins = {{"shell", {{"open", true}}}};
  c.global_bridge = true;
  c.package = package_info();
  c.default_window_icon = DEFAULT_WINDOW_ICON();
  c.assets = std::move(assets);
  c.access_table = access_table();
  c.global_api_scripts = webshell::global_api_scripts();
  return c;
}

}  // namespace vantrel::shell
