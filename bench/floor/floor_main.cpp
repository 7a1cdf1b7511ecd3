// The floor: the least a program on webshell can be. One window on one
// embedded page that answers one command through an invoke handler; no
// plugins, no status-bar icon, no setup hook. The benchmarks measure the
// application against it.

#include "config/page_assets.hpp"
#include "webshell/api_scripts.hpp"
#include "webshell/qt/builder.hpp"

#include <string>
#include <string_view>

namespace {

constexpr std::string_view kCommand = "ping";

webshell::EmbeddedAssets floor_assets() {
  webshell::EmbeddedAssets record;
  for (const auto& asset : vantrel::PAGE_ASSETS()) {
    record.files.emplace(asset.path,
                         std::vector<std::uint8_t>(asset.brotli.begin(), asset.brotli.end()));
  }
  record.script_hash = vantrel::PAGE_SCRIPT_HASH;
  return record;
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
  c.assets = floor_assets();
  c.global_bridge = true;
  c.global_api_scripts = {webshell::global_api_scripts().front()};  // the core API only
  c.access = [](std::string_view key, const webshell::Caller& caller) -> std::string {
    if (caller.local && key == kCommand) return {};
    return "Command " + std::string(key) + " not allowed by ACL";
  };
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
