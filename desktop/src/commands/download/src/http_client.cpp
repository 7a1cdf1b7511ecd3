#include "http_client.hpp"

#include "system_network.hpp"

#include <algorithm>
#include <string>

namespace vantrel::commands::download {
namespace {

template <class Value>
CURLcode set(CURL* handle, CURLoption option, Value value) {
  return opened_curl().easy_setopt(handle, option, value);
}

// Releases before 7.85 know only the bitmask forms of the protocol limits and
// refuse the string forms as unknown options; newer ones deprecate the
// bitmask forms. Whichever form is taken, the address and every redirect may
// use https alone.
CURLcode limit_to_https(CURL* handle) {
  CURLcode rc = set(handle, CURLOPT_PROTOCOLS_STR, "https");
  if (rc == CURLE_OK) rc = set(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  if (rc != CURLE_UNKNOWN_OPTION) return rc;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  rc = set(handle, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTPS));
  if (rc == CURLE_OK) rc = set(handle, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTPS));
#pragma GCC diagnostic pop
  return rc;
}

// The time left until the deadline; never 0, which libcurl reads as no limit.
long milliseconds_left(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return std::max(1L, static_cast<long>(left.count()));
}

// A proxy's answer to CONNECT is not a response to the request: kept from
// the header callback, it can never be taken for the head of the script's
// response. Releases before 7.54 lack the option and pass it on.
CURLcode suppress_connect_headers(CURL* handle) {
  CURLcode rc = set(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  return rc == CURLE_UNKNOWN_OPTION ? CURLE_OK : rc;
}

CURLcode apply_settings(CURL* handle, const FetchOptions& options,
                        std::chrono::steady_clock::time_point deadline) {
  const std::string agent(HTTP_USER_AGENT);
  CURLcode rc = CURLE_OK;
  const auto step = [&rc](CURLcode next) {
    if (rc == CURLE_OK) rc = next;
  };
  step(set(handle, CURLOPT_USERAGENT, agent.c_str()));
  step(set(handle, CURLOPT_TIMEOUT_MS, milliseconds_left(deadline)));
  step(set(handle, CURLOPT_NOSIGNAL, 1L));
  step(set(handle, CURLOPT_FOLLOWLOCATION, 1L));
  step(set(handle, CURLOPT_MAXREDIRS, 10L));
  // A redirect may never lead to plain HTTP or to another protocol.
  step(limit_to_https(handle));
  step(suppress_connect_headers(handle));
  step(set(handle, CURLOPT_SSL_VERIFYPEER, 1L));
  step(set(handle, CURLOPT_SSL_VERIFYHOST, 2L));
  if (options.ca_file) {
    step(set(handle, CURLOPT_CAINFO, options.ca_file->c_str()));
    step(set(handle, CURLOPT_CAPATH, static_cast<const char*>(nullptr)));
  }
  step(apply_system_network(handle, options));
  return rc;
}

}  // namespace

std::string unopened_client_error() {
  return "build http client: " + curl_library_error();
}

base::Outcome<HttpClient> build_http_client(const FetchOptions& options,
                                            std::chrono::steady_clock::time_point deadline) {
  const CurlLibrary* curl = curl_library();
  if (curl == nullptr) return base::Fail{unopened_client_error()};
  HttpClient client(curl->easy_init());
  if (!client) return base::Fail{"build http client: could not create a transfer handle"};
  if (CURLcode rc = apply_settings(client.get(), options, deadline); rc != CURLE_OK) {
    return base::Fail{std::string("build http client: ") + curl->easy_strerror(rc)};
  }
  return client;
}

base::Outcome<HeaderList> with_script_accept_header(CURL* request) {
  const std::string accept = "Accept: " + std::string(SCRIPT_ACCEPT);
  HeaderList headers(opened_curl().slist_append(nullptr, accept.c_str()));
  if (!headers) return base::Fail{"fetch script: out of memory"};
  if (CURLcode rc = set(request, CURLOPT_HTTPHEADER, headers.get()); rc != CURLE_OK) {
    return base::Fail{std::string("fetch script: ") + opened_curl().easy_strerror(rc)};
  }
  return headers;
}

}  // namespace vantrel::commands::download
