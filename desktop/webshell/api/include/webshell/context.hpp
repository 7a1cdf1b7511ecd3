#pragma once
// Everything webshell must know about an application, fixed when the
// application is built: identity, windows, embedded pages, the access table
// and the page-side API scripts. Built once at start-up, then read-only.

#include "webshell/image.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace webshell {

namespace acl {
struct ResolvedAccessTable;
}

struct WindowConfig {
  std::string label;
  std::string page;  // a path of the embedded pages, e.g. "index.html"
  std::string title;
  int width = 800, height = 600;
  int min_width = 0, min_height = 0;
  bool center = false;
  bool resizable = true;
  bool visible = true;
  bool focus = true;
  std::string user_agent;  // empty keeps the engine's own
};

struct PackageInfo {
  std::string name;
  std::string version;
  int major = 0, minor = 0, patch = 0;
  std::string authors;
  std::string description;
  std::string package_name;
};

// Embedded pages: path ("/index.html") to brotli-compressed bytes.
struct EmbeddedAssets {
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> files;
  std::string script_hash;
};

struct Context {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<WindowConfig> windows;
  std::string dev_url;
  std::string frontend_dist;
  std::vector<std::string> bundle_icons;
  nlohmann::json plugins = nlohmann::json::object();
  std::string content_security_policy;  // empty: none
  bool global_bridge = true;
  PackageInfo package;
  Image default_window_icon;
  EmbeddedAssets assets;
  // Which pages may call which commands; the bridge checks every call
  // against it. Without one, no page may call anything.
  std::shared_ptr<const acl::ResolvedAccessTable> access_table;
  std::vector<std::string> global_api_scripts;
};

}  // namespace webshell
