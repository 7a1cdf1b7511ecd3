/*
 * Compiles the URL pattern text of a remote origin. The constructor string is cut into components,
 * a missing or empty search, hash or pathname is widened to "*", and the result is compiled.
 * Errors name the quoted pattern text.
 */
#include "webshell/acl/remote_url_pattern.hpp"

#include "webshell/acl/constructor_string_parser.hpp"

namespace webshell::acl {
namespace {

void widen(std::optional<std::string>& component, bool slash_too) {
  if (!component || component->empty() || (slash_too && *component == "/")) component = "*";
}

}  // namespace

void widen_remote_pattern(UrlPatternInit& init) {
  widen(init.search, false);
  widen(init.hash, false);
  widen(init.pathname, true);
}

base::Outcome<UrlPattern> compile_remote_url_pattern(std::string_view text) {
  auto init = parse_constructor_string(text);
  if (!init) return base::Fail{"url pattern \"" + std::string(text) + "\": " + init.error()};
  widen_remote_pattern(init.value());
  auto pattern = UrlPattern::compile(init.value());
  if (!pattern) return base::Fail{"url pattern \"" + std::string(text) + "\": " + pattern.error()};
  return pattern;
}

}  // namespace webshell::acl
