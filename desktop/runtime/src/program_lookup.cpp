#include "runtime/program_lookup.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace runtime {

std::string path_of(const Environment& env) {
  if (!env) {
    const char* path = std::getenv("PATH");
    return path ? path : "";
  }
  for (const auto& entry : *env) {
    if (entry.starts_with("PATH=")) return entry.substr(5);
  }
  return "";
}

std::optional<std::string> find_program(std::string_view name, const Environment& env) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string_view::npos) return std::string(name);
  std::string path = path_of(env);
  if (path.empty()) path = "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string dir = path.substr(start, end - start);
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + std::string(name);
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace runtime
