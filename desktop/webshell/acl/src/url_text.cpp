#include "url_text.hpp"

#include <base/ascii_text.hpp>

#include <algorithm>
#include <cstddef>
#include <string>

namespace webshell::acl {
namespace {

bool is_hex_digit(char c) {
  return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool all_of(std::string_view text, bool (*pred)(char)) {
  return std::all_of(text.begin(), text.end(), pred);
}

std::string_view last_label(std::string_view host) {
  if (!host.empty() && host.back() == '.') host.remove_suffix(1);
  auto dot = host.rfind('.');
  return dot == std::string_view::npos ? host : host.substr(dot + 1);
}

bool is_decimal_octet(std::string_view part) {
  if (part.empty() || part.size() > 3 || !all_of(part, is_ascii_digit)) return false;
  if (part.size() > 1 && part[0] == '0') return false;
  return std::stoi(std::string(part)) <= 255;
}

}  // namespace

bool is_special_scheme(std::string_view scheme) {
  return std::find(SPECIAL_SCHEMES.begin(), SPECIAL_SCHEMES.end(), scheme) != SPECIAL_SCHEMES.end();
}

std::optional<std::string_view> default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return "80";
  if (scheme == "https" || scheme == "wss") return "443";
  if (scheme == "ftp") return "21";
  if (scheme == "file") return "";
  return std::nullopt;
}

bool is_scheme_byte(char c) {
  return is_ascii_alpha(c) || is_ascii_digit(c) || c == '+' || c == '-' || c == '.';
}

bool is_domain_byte(char c) {
  return (c >= 'a' && c <= 'z') || is_ascii_digit(c) || c == '-' || c == '.' || c == '_';
}

bool ends_in_number(std::string_view host) {
  std::string_view label = last_label(host);
  if (label.empty()) return false;
  if (all_of(label, is_ascii_digit)) return true;
  bool hex_prefix = label.size() >= 2 && label[0] == '0' && (label[1] == 'x' || label[1] == 'X');
  return hex_prefix && all_of(label.substr(2), is_hex_digit);
}

bool is_canonical_ipv4(std::string_view host) {
  for (int part = 0; part < 4; ++part) {
    auto dot = host.find('.');
    if ((part < 3) == (dot == std::string_view::npos)) return false;
    if (!is_decimal_octet(host.substr(0, dot))) return false;
    host = dot == std::string_view::npos ? std::string_view() : host.substr(dot + 1);
  }
  return true;
}

}  // namespace webshell::acl
