#pragma once
// webshell's own modules and plugins, as tables: each one's manifest key, the
// commands its default set grants, the commands it declares beside them, and
// extra permission pairs that stand for one of its commands under another
// name. The permission catalogue and the command handlers both read these.

#include <span>
#include <string_view>

namespace webshell::acl {

// A permission pair "allow-<name>" / "deny-<name>" for an existing command.
struct PermissionAlias {
  std::string_view name;
  std::string_view command;
};

struct BuiltinModule {
  std::string_view manifest_key;
  std::span<const std::string_view> default_commands;
  std::span<const std::string_view> other_commands;
  std::span<const PermissionAlias> aliases;
};

// The nine core modules, then the four plugins, in byte order of their keys.
std::span<const BuiltinModule> builtin_modules();

// The umbrella manifest's default set: the core modules whose default sets it
// bundles, in its own order.
std::span<const std::string_view> core_default_references();

}  // namespace webshell::acl
