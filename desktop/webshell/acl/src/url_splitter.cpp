#include "webshell/acl/url_splitter.hpp"

#include "url_text.hpp"

#include <base/ascii_text.hpp>

#include <algorithm>
#include <cstddef>

namespace webshell::acl {
namespace {

constexpr auto npos = std::string_view::npos;

bool visible_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < '\x7f'; });
}

bool valid_scheme(std::string_view scheme) {
  return !scheme.empty() && is_ascii_alpha(scheme[0]) &&
         std::all_of(scheme.begin(), scheme.end(), is_scheme_byte);
}

bool valid_host(std::string_view host) {
  if (!host.empty() && host.front() == '[') {
    return host.size() > 2 && host.back() == ']' &&
           std::all_of(host.begin() + 1, host.end() - 1, [](char c) {
             return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || c == ':' || c == '.';
           });
  }
  if (!std::all_of(host.begin(), host.end(), is_domain_byte)) return false;
  return !ends_in_number(host) || is_canonical_ipv4(host);
}

// The port as canonicalization writes it: no leading zeros, and "" for the
// scheme's default port. None when it is not a port number.
std::optional<std::string> canonical_port(std::string_view text, std::string_view scheme) {
  if (!std::all_of(text.begin(), text.end(), is_ascii_digit)) return std::nullopt;
  text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
  if (text.size() > 5 || (text.size() == 5 && text > "65535")) return std::nullopt;
  std::string port = text.empty() ? "0" : std::string(text);
  return port == default_port(scheme) ? std::string() : port;
}

// host[:port], where an IPv6 host is bracketed and may hold colons itself.
bool split_host_and_port(std::string_view host_port, std::string_view& host,
                         std::string_view& port) {
  std::size_t host_end = host_port.find(':');
  if (!host_port.empty() && host_port.front() == '[') {
    host_end = host_port.find(']');
    if (host_end == npos) return false;
    ++host_end;
    if (host_end < host_port.size() && host_port[host_end] != ':') return false;
  }
  host = host_port.substr(0, host_end);
  port = host_end < host_port.size() ? host_port.substr(host_end + 1) : std::string_view();
  return true;
}

// [username[:password]@]host[:port]; the last "@" ends the user information.
bool split_authority(std::string_view authority, UrlComponents& url) {
  if (authority.find('\\') != npos) return false;
  std::size_t at = authority.rfind('@');
  if (at != npos) {
    std::string_view userinfo = authority.substr(0, at);
    std::size_t colon = userinfo.find(':');
    url.username = std::string(userinfo.substr(0, colon));
    if (colon != npos) url.password = std::string(userinfo.substr(colon + 1));
    authority.remove_prefix(at + 1);
  }
  std::string_view host;
  std::string_view port;
  if (!split_host_and_port(authority, host, port)) return false;
  url.hostname = base::ascii_lower(host);
  if (!valid_host(url.hostname)) return false;
  bool host_required = is_special_scheme(url.protocol) && url.protocol != "file";
  if (url.hostname.empty() && (host_required || !port.empty() || at != npos)) return false;
  if (port.empty()) return true;
  auto canonical = canonical_port(port, url.protocol);
  if (!canonical || url.protocol == "file") return false;
  url.port = *canonical;
  return true;
}

void split_path_query_fragment(std::string_view rest, UrlComponents& url) {
  if (std::size_t hash = rest.find('#'); hash != npos) {
    url.hash = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  if (std::size_t query = rest.find('?'); query != npos) {
    url.search = std::string(rest.substr(query + 1));
    rest = rest.substr(0, query);
  }
  url.pathname = std::string(rest);
}

}  // namespace

std::optional<UrlComponents> split_url(std::string_view text) {
  if (!visible_ascii(text)) return std::nullopt;
  std::size_t colon = text.find(':');
  if (colon == npos || !valid_scheme(text.substr(0, colon))) return std::nullopt;
  UrlComponents url;
  url.protocol = base::ascii_lower(text.substr(0, colon));
  std::string_view rest = text.substr(colon + 1);
  bool special = is_special_scheme(url.protocol);
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    std::size_t end = std::min(rest.find_first_of("/?#"), rest.size());
    if (!split_authority(rest.substr(0, end), url)) return std::nullopt;
    rest.remove_prefix(end);
  } else if (special) {
    return std::nullopt;
  }
  split_path_query_fragment(rest, url);
  if (special && url.pathname.empty()) url.pathname.push_back('/');
  return url;
}

std::array<std::string_view, 8> component_values(const UrlComponents& url) {
  return {url.protocol, url.username, url.password, url.hostname,
          url.port,     url.pathname, url.search,   url.hash};
}

}  // namespace webshell::acl
