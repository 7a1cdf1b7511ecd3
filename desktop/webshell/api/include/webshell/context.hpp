#pragma once
// Everything webshell must know about an application, fixed when the
// application is built: identity, windows, embedded pages, the access check
// and the page-side API scripts. Built once at start-up, then read-only.

#include "webshell/image.hpp"

#include <nlohmann/json.hpp>

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace webshell {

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

// Who is calling: stamped by the bridge, never taken from the page's word.
struct Caller {
  bool local = false;  // a page served from the embedded assets
  std::string url;     // the calling page's full URL
  std::string window_label;
  std::string webview_label;
};

// Decides whether a page may invoke a command key; empty means admitted,
// otherwise the refusal text the page receives.
using AccessCheck = std::function<std::string(std::string_view key, const Caller& caller)>;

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
  std::any permission_catalogue;  // carried for the shell; the check below decides
  AccessCheck access;
  std::vector<std::string> global_api_scripts;
};

}  // namespace webshell
