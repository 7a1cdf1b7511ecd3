#include "path_forms.hpp"

namespace webshell::paths {
namespace {

std::vector<std::string_view> names_of(std::string_view path) {
  std::vector<std::string_view> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// The names with "." dropped and ".." taken back where it can be; above the
// root ".." stays only in a relative path.
std::string folded(std::string_view path, bool absolute) {
  std::vector<std::string_view> kept;
  for (auto name : names_of(path)) {
    if (name == ".") continue;
    if (name == ".." && !kept.empty() && kept.back() != "..") {
      kept.pop_back();
    } else if (name != ".." || !absolute) {
      kept.push_back(name);
    }
  }
  std::string text;
  for (auto name : kept) text.append(text.empty() ? "" : "/").append(name);
  return text;
}

std::string_view without_trailing_slashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

}  // namespace

bool is_absolute(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

std::string normalize(std::string_view path) {
  if (path.empty()) return ".";
  const bool absolute = is_absolute(path);
  const bool trailing = path.back() == '/';
  std::string text = folded(path, absolute);
  if (text.empty()) return absolute ? "/" : trailing ? "./" : ".";
  if (trailing) text += '/';
  return absolute ? "/" + text : text;
}

std::string join(const std::vector<std::string>& parts) {
  std::string text;
  for (const auto& part : parts) {
    if (!part.empty()) text.append(text.empty() ? "" : "/").append(part);
  }
  return normalize(text);
}

std::string resolve(const std::vector<std::string>& parts, std::string_view cwd) {
  std::string text;
  bool absolute = false;
  for (auto it = parts.rbegin(); it != parts.rend() && !absolute; ++it) {
    if (it->empty()) continue;
    text.insert(0, *it + "/");
    absolute = is_absolute(*it);
  }
  if (!absolute) {
    text = std::string(cwd) + "/" + text;
    absolute = is_absolute(cwd);
  }
  std::string names = folded(text, absolute);
  if (absolute) return "/" + names;
  return names.empty() ? "." : names;
}

std::string dirname(std::string_view path) {
  path = without_trailing_slashes(path);
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return std::string(without_trailing_slashes(path.substr(0, slash == 0 ? 1 : slash)));
}

std::string basename(std::string_view path, std::string_view suffix) {
  path = without_trailing_slashes(path);
  if (path == "/") return "";
  std::string_view name = path.substr(path.rfind('/') + 1);
  if (!suffix.empty() && name.size() > suffix.size() && name.ends_with(suffix)) {
    name.remove_suffix(suffix.size());
  }
  return std::string(name);
}

std::string extname(std::string_view path) {
  std::string name = basename(path);
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || name == "..") return "";
  return name.substr(dot);
}

}  // namespace webshell::paths
