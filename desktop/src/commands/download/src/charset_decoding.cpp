#include "commands/download/charset_decoding.hpp"

#include <base/ascii_text.hpp>
#include <base/utf8.hpp>

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace vantrel::commands::download {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using Converter = std::unique_ptr<void, IconvCloser>;

// A converter to UTF-8, or none. Only plain charset names reach iconv: its
// "//TRANSLIT"-style suffixes are no charset, so they count as unknown.
Converter open_converter(std::string_view charset) {
  if (charset.empty() || charset.find('/') != std::string_view::npos) return nullptr;
  iconv_t cd = iconv_open("UTF-8", std::string(charset).c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;  // NOLINT(performance-no-int-to-ptr)
  return Converter(cd);
}

// Converts what iconv takes; a byte it refuses becomes U+FFFD and is skipped,
// and an incomplete sequence at the end becomes one U+FFFD.
std::string convert(iconv_t cd, std::string_view bytes) {
  std::string text;
  std::string chunk(4096, '\0');
  char* in = const_cast<char*>(bytes.data());  // iconv's signature; it never writes there
  std::size_t in_left = bytes.size();
  while (in_left > 0) {
    char* out = chunk.data();
    std::size_t out_left = chunk.size();
    std::size_t rc = iconv(cd, &in, &in_left, &out, &out_left);
    text.append(chunk.data(), chunk.size() - out_left);
    if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    text.append(kReplacement);
    if (errno == EINVAL) break;
    ++in;
    --in_left;
  }
  // Ends a stateful encoding's last shift sequence.
  char* out = chunk.data();
  std::size_t out_left = chunk.size();
  iconv(cd, nullptr, nullptr, &out, &out_left);
  text.append(chunk.data(), chunk.size() - out_left);
  return text;
}

}  // namespace

std::string charset_of(std::string_view content_type) {
  std::size_t semicolon = content_type.find(';');
  while (semicolon != std::string_view::npos) {
    std::string_view rest = content_type.substr(semicolon + 1);
    std::size_t next = rest.find(';');
    std::string_view param = base::trim_blanks(rest.substr(0, next));
    std::size_t eq = param.find('=');
    if (eq != std::string_view::npos &&
        base::ascii_lower(base::trim_blanks(param.substr(0, eq))) == "charset") {
      std::string_view value = base::trim_blanks(param.substr(eq + 1));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      return std::string(value);
    }
    semicolon = next == std::string_view::npos ? next : semicolon + 1 + next;
  }
  return {};
}

std::string decode_text(std::string_view bytes, std::string_view charset) {
  std::string name = base::ascii_lower(charset);
  if (name == "utf-8" || name == "utf8") return base::decode_utf8_lossy(bytes);
  Converter cd = open_converter(name);
  if (!cd) return base::decode_utf8_lossy(bytes);
  return convert(static_cast<iconv_t>(cd.get()), bytes);
}

}  // namespace vantrel::commands::download
