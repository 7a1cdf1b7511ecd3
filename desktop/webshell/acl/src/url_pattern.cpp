#include "webshell/acl/url_pattern.hpp"

#include "component_compiler.hpp"
#include "component_encoders.hpp"
#include "url_text.hpp"

#include <cstddef>

namespace webshell::acl {
namespace {

struct ComponentRule {
  const char* name;
  std::optional<std::string> UrlPatternInit::*field;
  ComponentOptions options;
  Encoder encode;
};

// Index 5 (the pathname) is decided by the protocol; see compile().
const std::array<ComponentRule, 8> COMPONENT_RULES = {{
    {"protocol", &UrlPatternInit::protocol, DEFAULT_OPTIONS, encode_protocol},
    {"username", &UrlPatternInit::username, DEFAULT_OPTIONS, encode_userinfo},
    {"password", &UrlPatternInit::password, DEFAULT_OPTIONS, encode_userinfo},
    {"hostname", &UrlPatternInit::hostname, HOSTNAME_OPTIONS, encode_hostname},
    {"port", &UrlPatternInit::port, DEFAULT_OPTIONS, encode_port},
    {"pathname", &UrlPatternInit::pathname, PATHNAME_OPTIONS, encode_pathname},
    {"search", &UrlPatternInit::search, DEFAULT_OPTIONS, encode_search},
    {"hash", &UrlPatternInit::hash, DEFAULT_OPTIONS, encode_hash},
}};
constexpr std::size_t PATHNAME = 5;

bool matches_a_special_scheme(const SequenceMatcher& protocol) {
  for (std::string_view scheme : SPECIAL_SCHEMES) {
    if (protocol.matches(scheme)) return true;
  }
  return false;
}

bool is_ipv6_pattern(std::string_view hostname) {
  return hostname.starts_with("[") || hostname.starts_with("{[") || hostname.starts_with("\\[");
}

// What the standard does before compiling: prefixes stripped, absent
// components made "*", and a default port given for a special scheme made "".
UrlPatternInit processed(UrlPatternInit init) {
  if (init.search && init.search->starts_with("?")) init.search->erase(0, 1);
  if (init.hash && init.hash->starts_with("#")) init.hash->erase(0, 1);
  for (const ComponentRule& rule : COMPONENT_RULES) {
    if (!(init.*rule.field)) init.*rule.field = "*";
  }
  if (default_port(*init.protocol) == *init.port) init.port = "";
  return init;
}

}  // namespace

base::Outcome<UrlPattern> UrlPattern::compile(const UrlPatternInit& given) {
  if (!given.protocol) return base::Fail{"no protocol given"};
  UrlPatternInit init = processed(given);
  if (is_ipv6_pattern(*init.hostname))
    return base::Fail{"hostname: IPv6 addresses are not supported"};
  UrlPattern pattern;
  for (std::size_t i = 0; i < COMPONENT_RULES.size(); ++i) {
    ComponentRule rule = COMPONENT_RULES[i];
    if (i == PATHNAME && !matches_a_special_scheme(pattern.components_[0])) {
      rule.options = DEFAULT_OPTIONS;
      rule.encode = encode_opaque_pathname;
    }
    auto compiled = compile_component(*(init.*rule.field), rule.options, rule.encode);
    if (!compiled) return base::Fail{std::string(rule.name) + ": " + compiled.error()};
    pattern.components_[i] = std::move(compiled).value();
  }
  return pattern;
}

bool UrlPattern::matches(const UrlComponents& url) const {
  auto values = component_values(url);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (!components_[i].matches(values[i])) return false;
  }
  return true;
}

bool UrlPattern::matches(std::string_view url) const {
  auto components = split_url(url);
  return components && matches(*components);
}

}  // namespace webshell::acl
