#include "commands/download/script_address.hpp"

#include "address_encoding.hpp"
#include "curl_library.hpp"
#include "http_client.hpp"

#include <base/ascii_text.hpp>

#include <memory>

namespace vantrel::commands::download {
namespace {

struct Origin {
  std::string scheme, host, port;
  bool operator==(const Origin&) const = default;
};

struct UrlFree {
  void operator()(CURLU* u) const { opened_curl().url_cleanup(u); }
};

std::string part(CURLU* url, CURLUPart which, unsigned flags) {
  char* text = nullptr;
  if (opened_curl().url_get(url, which, &text, flags) != CURLUE_OK) return {};
  std::string value(text);
  opened_curl().free(text);
  return value;
}

// Scheme, host and port, an absent port counting as the scheme's default.
std::optional<Origin> origin_of(std::string_view address) {
  const CurlLibrary& curl = opened_curl();
  std::unique_ptr<CURLU, UrlFree> url(curl.url());
  if (!url ||
      curl.url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  Origin origin{base::ascii_lower(part(url.get(), CURLUPART_SCHEME, 0)),
                base::ascii_lower(part(url.get(), CURLUPART_HOST, 0)),
                part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT)};
  if (origin.host.empty()) return std::nullopt;
  return origin;
}

}  // namespace

base::Outcome<std::string> resolve_script_address(std::string_view url, std::string_view base_url) {
  if (url.starts_with("http://")) return base::Fail{std::string(PLAIN_HTTP_REFUSAL)};
  if (url.starts_with("https://")) {
    // The origin is compared by libcurl's own parser. Without libcurl
    // nothing can be fetched at all, which is the answer, as for a path.
    if (curl_library() == nullptr) return base::Fail{unopened_client_error()};
    // Encoded before the origin is compared: the parser refuses a path with
    // a blank, and what is compared is what is fetched.
    std::string address = encode_address(url);
    auto wanted = origin_of(base_url);
    auto given = origin_of(address);
    if (!wanted || !given || *wanted != *given)
      return base::Fail{std::string(FOREIGN_ORIGIN_REFUSAL)};
    return address;
  }
  std::string address(base_url);
  if (!url.starts_with("/")) address += '/';
  address.append(url);
  if (address.starts_with("http://")) return base::Fail{std::string(PLAIN_HTTP_REFUSAL)};
  return encode_address(address);
}

}  // namespace vantrel::commands::download
