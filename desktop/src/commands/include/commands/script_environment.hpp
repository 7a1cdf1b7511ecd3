#pragma once
// The environment of a script child: ours, with names set or replaced.

#include "commands/json_reader.hpp"
#include "commands/result.hpp"

#include <runtime/child_process.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::commands {

// "NAME=value" entries, starting from this process's environment.
class ChildEnvironment {
 public:
  static ChildEnvironment inherited();

  // Replaces every entry of that name, or adds one.
  void set(std::string_view name, std::string_view value);
  const std::vector<std::string>& entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

// Whether a name and value can stand in an environment at all: a name that
// is empty or holds "=" or NUL, or a value with NUL, cannot. (A name like
// "VANTREL_BASE_URL=x" would otherwise slip past the replacement of that
// variable.)
bool is_environment_entry(std::string_view name, std::string_view value);

// Whether a name is only ASCII letters, digits and "_": what a shell's
// export takes without reading the name as more shell text.
bool is_shell_name(std::string_view name);

// What the administrator runner can hand to its root shell through export:
// a shell name with a value without NUL.
bool is_exportable_entry(std::string_view name, std::string_view value);

using EntryRule = bool (*)(std::string_view name, std::string_view value);

// Both runners take the page's env whole or refuse the call, so a script
// never runs without a variable the page meant it to see: the failure
// "{step}: invalid environment variable `{name}`" for the first entry, in
// the map's order, that fits refuses; nullopt when every entry fits.
std::optional<std::string> refused_entry(const TextMap& env, std::string_view step, EntryRule fits);

}  // namespace vantrel::commands
