#pragma once
// Small facts about URL text shared by the URL splitter and the pattern
// compiler: the special schemes and their default ports, and the shape of a
// host name.

#include <base/ascii_text.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace webshell::acl {

inline constexpr std::array<std::string_view, 6> SPECIAL_SCHEMES = {"ftp",   "file", "http",
                                                                    "https", "ws",   "wss"};

bool is_special_scheme(std::string_view scheme);
// "" for file, which has special rules but no port of its own; none for
// schemes that are not special.
std::optional<std::string_view> default_port(std::string_view scheme);

using base::is_ascii_alpha;
using base::is_ascii_digit;
bool is_scheme_byte(char c);

// The bytes that a host name keeps once canonical: lower-case letters,
// digits, "-", "." and "_".
bool is_domain_byte(char c);
// A host whose last label is a number is read as an IPv4 address, in any of
// the forms that address parsing accepts.
bool ends_in_number(std::string_view host);
// Four decimal numbers of at most 255, without leading zeros: the only form
// of an IPv4 address that survives canonicalization unchanged.
bool is_canonical_ipv4(std::string_view host);

}  // namespace webshell::acl
