#pragma once
// A script's address made fit for a URL parser: a page may name a script
// whose path holds blanks or other characters a URL cannot carry as they are.

#include <string>
#include <string_view>

namespace vantrel::commands::download {

// Percent-encodes, after the scheme and authority, every byte that may not
// stand in a URL's path, query or fragment (blanks, control bytes, bytes past
// ASCII, quotes, angle and square brackets, braces, "|", "\", "^", "`").
// Every "%" stays as it is, so an existing %XX is not encoded again.
std::string encode_address(std::string_view address);

}  // namespace vantrel::commands::download
