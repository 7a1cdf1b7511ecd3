// The floor: the least a program on webshell can be. One window on one
// embedded page that answers one command through an invoke handler; no
// plugins, no status-bar icon, no setup hook. The benchmarks measure the
// application against it.

#include "shell/config/embedded_assets.hpp"
#include "webshell/acl/access_table.hpp"
#include "webshell/api_scripts.hpp"
#include "webshell/qt/builder.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kCommand = "ping";

// The one command, from the embedded page in any window; nothing else.
std::shared_ptr<const webshell::acl::ResolvedAccessTable> floor_access_table() {
  webshell::acl::AccessGrant grant;
  grant.context = webshell::acl::LocalContext{};
  grant.window_patterns.push_back(webshell::acl::GlobPattern::compile("*").value());
  auto table = std::make_shared<webshell::acl::ResolvedAccessTable>();
  table->allowed[std::string(kCommand)].push_back(std::move(grant));
  return table;
}

webshell::Context floor_context() {
  webshell::Context c;
  c.product_name = "Floor";
  c.version = "0.1.0";
  c.identifier = "bench.webshell.floor";
  webshell::WindowConfig window;
  window.label = "main";
  window.page = "index.html";
  window.title = "Floor";
  window.width = 1100;
  window.height = 760;
  window.center = true;
  c.windows = {window};
  c.assets = vantrel::shell::embedded_assets(vantrel::shell::PAGE_ASSETS(),
                                             vantrel::shell::PAGE_SCRIPT_HASH);
  c.global_bridge = true;
  c.global_api_scripts = {webshell::global_api_scripts().front()};  // the core API only
  c.access_table = floor_access_table();
  return c;
}

bool answer_ping(webshell::InvokeCall&& call) {
  if (call.command != kCommand) return false;
  call.responder.resolve("pong");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  webshell::Builder builder(argc, argv);
  builder.invoke_handler(&answer_ping);
  webshell::App app = builder.build(floor_context());
  return app.run({});
}
