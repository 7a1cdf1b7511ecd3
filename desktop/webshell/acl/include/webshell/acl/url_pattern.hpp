#pragma once
// URL patterns by the WHATWG URL Pattern standard: a constructor string is
// cut into the eight components, each component's pattern is compiled once,
// and a URL matches when every component of it matches.
//
// The compiled form supports fixed text, named segments and "*" wildcards;
// patterns with regular expression groups, modifiers or text whose
// canonicalization is not implemented fail to compile with a message.

#include "base/outcome.hpp"
#include "webshell/acl/sequence_matcher.hpp"
#include "webshell/acl/url_splitter.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace webshell::acl {

// The components that a constructor string gives; absent ones match anything.
struct UrlPatternInit {
  std::optional<std::string> protocol;
  std::optional<std::string> username;
  std::optional<std::string> password;
  std::optional<std::string> hostname;
  std::optional<std::string> port;
  std::optional<std::string> pathname;
  std::optional<std::string> search;
  std::optional<std::string> hash;
};

class UrlPattern {
 public:
  // There is no base URL, so the protocol must be given.
  static base::Outcome<UrlPattern> compile(const UrlPatternInit& given);

  bool matches(const UrlComponents& url) const;
  // A URL that does not split (see url_splitter.hpp) matches nothing.
  bool matches(std::string_view url) const;

 private:
  std::array<SequenceMatcher, 8> components_;  // in the order of component_values()
};

}  // namespace webshell::acl
