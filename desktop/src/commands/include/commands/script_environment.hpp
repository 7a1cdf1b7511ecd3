#pragma once
// The environment of a script child: ours, with names set or replaced.

#include "commands/result.hpp"

#include <runtime/child_process.hpp>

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

}  // namespace vantrel::commands
