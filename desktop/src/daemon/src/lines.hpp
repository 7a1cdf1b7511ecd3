#pragma once
// Output of the system tools, taken line by line.

#include <string_view>
#include <vector>

namespace vantrel::daemon {

// Split at line feeds; a final line feed starts no extra line. Callers trim
// each line, which also drops a carriage return before the line feed.
inline std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace vantrel::daemon
