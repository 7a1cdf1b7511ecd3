#pragma once
// The resolved access table: for each command key, the ways in which pages
// may call it. Built once at start-up from the permission catalogue, every
// pattern compiled then, one copy per grant; read-only afterwards.

#include "webshell/acl/glob_pattern.hpp"
#include "webshell/acl/url_pattern.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace webshell::acl {

// The calling page is one of the application's embedded pages.
struct LocalContext {};

// The calling page's full URL matches the pattern compiled from `text`.
struct RemoteContext {
  UrlPattern pattern;
  std::string text;
};

using GrantContext = std::variant<LocalContext, RemoteContext>;

// A call matches a grant when its page matches the context and the calling
// webview's label matches one of `webview_patterns` or the calling window's
// label one of `window_patterns`.
struct AccessGrant {
  GrantContext context;
  std::vector<GlobPattern> window_patterns;
  std::vector<GlobPattern> webview_patterns;
  std::optional<std::uint64_t> scope_ref;  // key into command_scopes
};

struct ScopeValues {
  std::vector<nlohmann::json> allow;
  std::vector<nlohmann::json> deny;
};

// Command key to its grants, in byte order of the keys.
using GrantTable = std::map<std::string, std::vector<AccessGrant>, std::less<>>;

struct ResolvedAccessTable {
  GrantTable allowed;
  // A key here refuses its command whatever `allowed` says.
  GrantTable denied;
  std::map<std::uint64_t, ScopeValues> command_scopes;
  std::map<std::string, ScopeValues, std::less<>> global_scopes;
  // When false, the application's own commands are admitted from the
  // embedded pages without a lookup.
  bool checks_own_commands = true;
};

}  // namespace webshell::acl
