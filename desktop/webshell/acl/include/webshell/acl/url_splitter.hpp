#pragma once
// The calling page's URL cut into the eight components that URL patterns
// match, each in the form that URL canonicalization gives it: scheme and host
// lower-case, a default port as "", no "?" before the query nor "#" before the
// fragment.
//
// The URL comes from the web engine, which reports it canonical. Anything that
// is not plainly in that form (bytes outside visible ASCII, a host that is not
// a canonical name or address, a backslash or a bad port in the authority, a
// special scheme without "//") is not guessed at: the URL has no components,
// and no remote pattern matches it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace webshell::acl {

struct UrlComponents {
  std::string protocol;
  std::string username;
  std::string password;
  std::string hostname;
  std::string port;
  std::string pathname;
  std::string search;
  std::string hash;
};

std::optional<UrlComponents> split_url(std::string_view text);

// The components in the order in which URL patterns list them.
std::array<std::string_view, 8> component_values(const UrlComponents& url);

}  // namespace webshell::acl
