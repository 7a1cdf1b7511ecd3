#include "commands/download/script_download.hpp"
#include "commands/download/charset_decoding.hpp"
#include "commands/download/script_address.hpp"
#include "http_client.hpp"
#include "polled_transfer.hpp"

#include <base/ascii_text.hpp>
#include <core/base_url.hpp>

#include <chrono>
#include <string>

namespace vantrel::commands::download {
namespace {

// What the callbacks learn during one transfer. The head of the final
// response is done once its blank line has come for a status that curl will
// not follow; errors before that belong to the request, after it to the body.
// A proxy's answers to CONNECT never reach the callback (the client keeps
// them back), so a tunnel refused after a redirect is still the request's.
struct Transfer {
  CURL* handle = nullptr;
  std::string body;
  bool saw_location = false;
  bool head_done = false;
  long status = 0;
};

bool is_error_status(long status) {
  return status >= 400 && status <= 599;
}

// Returning less than the line's size aborts the transfer: a 4xx or 5xx
// response ends it at its head, without reading its body.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    t.saw_location = false;
  } else if (base::starts_with_ascii_ci(line, "location:")) {
    t.saw_location = true;
  } else if (line == "\r\n" || line == "\n") {
    long code = 0;
    opened_curl().easy_getinfo(t.handle, CURLINFO_RESPONSE_CODE, &code);
    bool followed = code >= 300 && code < 400 && t.saw_location;
    if (code >= 200 && !followed) {
      t.head_done = true;
      t.status = code;
      if (is_error_status(code)) return 0;
    }
  }
  return line.size();
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<Transfer*>(user)->body.append(data, size * count);
  return size * count;
}

std::string info_text(CURL* handle, CURLINFO what) {
  char* text = nullptr;
  opened_curl().easy_getinfo(handle, what, &text);
  return text ? text : "";
}

std::string failure_text(CURLcode rc, const char* detail) {
  return detail[0] != '\0' ? std::string(detail) : std::string(opened_curl().easy_strerror(rc));
}

// The callbacks and the error buffer live in this frame until the transfer
// has ended.
asio::awaitable<base::Outcome<std::string>> transfer(CURL* handle, const std::string& address) {
  Transfer t;
  t.handle = handle;
  char detail[CURL_ERROR_SIZE] = {};
  const CurlLibrary& curl = opened_curl();
  curl.easy_setopt(handle, CURLOPT_URL, address.c_str());
  curl.easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
  curl.easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header);
  curl.easy_setopt(handle, CURLOPT_HEADERDATA, &t);
  curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body);
  curl.easy_setopt(handle, CURLOPT_WRITEDATA, &t);
  auto end = co_await perform_on_poller(handle);
  if (is_error_status(t.status)) {
    co_return base::Fail{"fetch script status: HTTP status " + std::to_string(t.status) +
                         " for url (" + info_text(handle, CURLINFO_EFFECTIVE_URL) + ")"};
  }
  const std::string step = t.head_done ? "read script body: " : "fetch script: ";
  if (!end.ok()) co_return base::Fail{step + end.error()};
  if (end.value() != CURLE_OK) co_return base::Fail{step + failure_text(end.value(), detail)};
  co_return decode_text(t.body, charset_of(info_text(handle, CURLINFO_CONTENT_TYPE)));
}

}  // namespace

asio::awaitable<base::Outcome<std::string>> download_script(std::string url, std::string base_url,
                                                            FetchOptions options) {
  const auto deadline = std::chrono::steady_clock::now() + options.timeout;
  auto address = resolve_script_address(url, base_url);
  if (!address.ok()) co_return base::Fail{address.error()};
  auto client = build_http_client(options, deadline);
  if (!client.ok()) co_return base::Fail{client.error()};
  auto headers = with_script_accept_header(client.value().get());
  if (!headers.ok()) co_return base::Fail{headers.error()};
  co_return co_await transfer(client.value().get(), address.value());
}

asio::awaitable<base::Outcome<std::string>> fetch_script(std::string url, FetchOptions options) {
  co_return co_await download_script(std::move(url), base_url(), std::move(options));
}

}  // namespace vantrel::commands::download
