#include "address_encoding.hpp"

#include <base/ascii_text.hpp>

namespace vantrel::commands::download {
namespace {

// Unreserved characters, sub-delimiters, the delimiters of path, query and
// fragment, and "%": an address that is already encoded stays as it was, and
// a "%" that begins no escape was fetched as it stands before and still is.
bool stands_as_is(char c) {
  return base::is_ascii_alpha(c) || base::is_ascii_digit(c) ||
         std::string_view("-._~!$&'()*+,;=:@/?#%").find(c) != std::string_view::npos;
}

// Where the authority ends; the scheme and authority are left to the parser.
std::size_t path_start(std::string_view address) {
  const auto scheme_end = address.find("://");
  if (scheme_end == std::string_view::npos) return 0;
  const auto end = address.find_first_of("/?#", scheme_end + 3);
  return end == std::string_view::npos ? address.size() : end;
}

}  // namespace

std::string encode_address(std::string_view address) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  const std::size_t start = path_start(address);
  std::string encoded(address.substr(0, start));
  for (std::size_t i = start; i < address.size(); ++i) {
    const char c = address[i];
    if (stands_as_is(c)) {
      encoded += c;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    encoded += '%';
    encoded += digits[byte >> 4];
    encoded += digits[byte & 0x0F];
  }
  return encoded;
}

}  // namespace vantrel::commands::download
