#include "script_environment.hpp"

#include <algorithm>

extern char** environ;

namespace vantrel::commands {
namespace {

bool names(std::string_view entry, std::string_view name) {
  return entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=';
}

}  // namespace

ChildEnvironment ChildEnvironment::inherited() {
  ChildEnvironment env;
  for (char** entry = environ; entry && *entry; ++entry) env.entries_.emplace_back(*entry);
  return env;
}

void ChildEnvironment::set(std::string_view name, std::string_view value) {
  std::erase_if(entries_, [name](const std::string& entry) { return names(entry, name); });
  std::string entry(name);
  entry.append("=").append(value);
  entries_.push_back(std::move(entry));
}

bool is_environment_entry(std::string_view name, std::string_view value) {
  return !name.empty() &&
         name.find_first_of(std::string_view("=\0", 2)) == std::string_view::npos &&
         value.find('\0') == std::string_view::npos;
}

std::optional<std::string> refused_entry(const TextMap& env, std::string_view step,
                                         EntryRule fits) {
  for (const auto& [name, value] : env) {
    if (!fits(name, value))
      return std::string(step) + ": invalid environment variable `" + name + "`";
  }
  return std::nullopt;
}

}  // namespace vantrel::commands
