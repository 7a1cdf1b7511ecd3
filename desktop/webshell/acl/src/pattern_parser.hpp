#pragma once
// A URL Pattern component's pattern string as a list of parts: fixed text,
// wildcards and groups with their prefixes, suffixes and modifiers. Fixed
// text goes through the component's encoder (its canonicalization) as the
// standard says.

#include "base/outcome.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace webshell::acl {

enum class PartType { fixed_text, regexp, segment_wildcard, full_wildcard };
enum class PartModifier { none, optional, zero_or_more, one_or_more };

struct Part {
  PartType type = PartType::fixed_text;
  std::string value;  // fixed text, or the group's regular expression
  PartModifier modifier = PartModifier::none;
  std::string name;
  std::string prefix;
  std::string suffix;
};

// Which byte a segment wildcard stops at and which byte may stand before a
// named group as its prefix; '\0' for none.
struct ComponentOptions {
  char delimiter = '\0';
  char prefix = '\0';
};

inline constexpr ComponentOptions DEFAULT_OPTIONS{};
inline constexpr ComponentOptions HOSTNAME_OPTIONS{'.', '\0'};
inline constexpr ComponentOptions PATHNAME_OPTIONS{'/', '/'};

using Encoder = base::Outcome<std::string> (*)(std::string_view text);

base::Outcome<std::vector<Part>> parse_pattern_string(std::string_view input,
                                                      const ComponentOptions& options,
                                                      Encoder encode);

}  // namespace webshell::acl
