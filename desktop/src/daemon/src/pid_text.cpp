#include "daemon/pid_text.hpp"

#include "base/unicode_space.hpp"

#include <limits>

namespace vantrel::daemon {

std::optional<std::uint32_t> parse_pid(std::string_view text) {
  text = base::trim_unicode_space(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace vantrel::daemon
