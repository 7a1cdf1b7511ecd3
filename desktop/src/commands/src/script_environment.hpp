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

// The user runner's rule: whether a name and value can stand in an
// environment at all. A name that is empty or holds "=" or NUL, or a value
// with NUL, cannot. (A name like "VANTREL_BASE_URL=x" would otherwise slip
// past the replacement of that variable.) Any other name is handed on as the
// page gave it, shell name or not.
bool is_environment_entry(std::string_view name, std::string_view value);

using EntryRule = bool (*)(std::string_view name, std::string_view value);

// A runner refuses the call rather than hand its script a variable other than
// the one the page meant: the failure "{step}: invalid environment variable
// `{name}`" for the first entry, in the map's order, that its rule cannot
// carry; nullopt when it can carry every entry.
std::optional<std::string> refused_entry(const TextMap& env, std::string_view step, EntryRule fits);

}  // namespace vantrel::commands
