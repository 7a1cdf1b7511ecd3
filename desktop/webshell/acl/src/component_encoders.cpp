#include "component_encoders.hpp"

#include "url_text.hpp"

#include <base/ascii_text.hpp>

#include <algorithm>
#include <cstddef>

namespace webshell::acl {
namespace {

// The bytes besides C0 controls and non-ASCII that each component escapes.
constexpr std::string_view FRAGMENT_SET = " \"<>`";
constexpr std::string_view SPECIAL_QUERY_SET = " \"#<>'";
constexpr std::string_view PATH_SET = " \"#<>?^`{}";
constexpr std::string_view USERINFO_SET = " \"#<>?^`{}/:;=@[\\]|";

// URL parsing drops tabs and newlines wherever they stand.
std::string without_tabs_and_newlines(std::string_view text) {
  std::string kept;
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
               [](char c) { return c != '\t' && c != '\n' && c != '\r'; });
  return kept;
}

std::string percent_encode(std::string_view text, std::string_view extra_set) {
  constexpr std::string_view HEX = "0123456789ABCDEF";
  std::string encoded;
  for (char c : without_tabs_and_newlines(text)) {
    auto byte = static_cast<unsigned char>(c);
    bool escape = byte < 0x20 || byte > 0x7e || extra_set.find(c) != std::string_view::npos;
    if (!escape) {
      encoded += c;
      continue;
    }
    encoded += '%';
    encoded += HEX[byte >> 4];
    encoded += HEX[byte & 0xf];
  }
  return encoded;
}

bool is_dot_segment(std::string_view segment) {
  std::string lower = base::ascii_lower(segment);
  return lower == "." || lower == "%2e" || lower == ".." || lower == ".%2e" || lower == "%2e." ||
         lower == "%2e%2e";
}

// Only a segment that follows a "/" can be a dot segment: text that starts
// mid-segment continues whatever stands before it.
bool has_dot_segment(std::string_view path) {
  for (std::size_t slash = path.find('/'); slash != std::string_view::npos;) {
    std::size_t next = path.find('/', slash + 1);
    std::size_t end = next == std::string_view::npos ? path.size() : next;
    if (is_dot_segment(path.substr(slash + 1, end - slash - 1))) return true;
    slash = next;
  }
  return false;
}

}  // namespace

base::Outcome<std::string> encode_protocol(std::string_view text) {
  std::string scheme = base::ascii_lower(without_tabs_and_newlines(text));
  if (scheme.empty()) return scheme;
  if (!is_ascii_alpha(scheme[0]) || !std::all_of(scheme.begin(), scheme.end(), is_scheme_byte)) {
    return base::Fail{"invalid protocol \"" + std::string(text) + "\""};
  }
  return scheme;
}

base::Outcome<std::string> encode_userinfo(std::string_view text) {
  return percent_encode(text, USERINFO_SET);
}

base::Outcome<std::string> encode_hostname(std::string_view text) {
  std::string host = base::ascii_lower(without_tabs_and_newlines(text));
  if (!std::all_of(host.begin(), host.end(), is_domain_byte) || ends_in_number(host)) {
    return base::Fail{"unsupported hostname \"" + std::string(text) + "\""};
  }
  return host;
}

base::Outcome<std::string> encode_port(std::string_view text) {
  std::string digits = without_tabs_and_newlines(text);
  if (!std::all_of(digits.begin(), digits.end(), is_ascii_digit)) {
    return base::Fail{"invalid port \"" + std::string(text) + "\""};
  }
  std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
  std::string port =
      digits.empty() ? digits : (first == digits.size() ? "0" : digits.substr(first));
  if (port.size() > 5 || (port.size() == 5 && port > "65535")) {
    return base::Fail{"port out of range \"" + std::string(text) + "\""};
  }
  return port;
}

base::Outcome<std::string> encode_pathname(std::string_view text) {
  std::string path = without_tabs_and_newlines(text);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (has_dot_segment(path)) {
    return base::Fail{"unsupported dot segment in pathname \"" + std::string(text) + "\""};
  }
  return percent_encode(path, PATH_SET);
}

base::Outcome<std::string> encode_opaque_pathname(std::string_view text) {
  return percent_encode(text, "");
}

base::Outcome<std::string> encode_search(std::string_view text) {
  return percent_encode(text, SPECIAL_QUERY_SET);
}

base::Outcome<std::string> encode_hash(std::string_view text) {
  return percent_encode(text, FRAGMENT_SET);
}

}  // namespace webshell::acl
