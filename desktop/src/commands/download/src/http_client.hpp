#pragma once
// The HTTP client of the script downloads: one libcurl handle per download,
// set up for HTTPS only, certificate checks on, and the download's limits.

#include "commands/download/script_download.hpp"
#include "curl_library.hpp"

#include <chrono>
#include <memory>
#include <string>

namespace vantrel::commands::download {

struct CurlFree {
  void operator()(CURL* handle) const { opened_curl().easy_cleanup(handle); }
};
using HttpClient = std::unique_ptr<CURL, CurlFree>;

struct HeaderListFree {
  void operator()(curl_slist* list) const { opened_curl().slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListFree>;

// A new client: the user agent, a time limit that ends at the deadline, at
// most ten redirects, and only https for the address and for every redirect;
// a failure is "build http client: {}".
base::Outcome<HttpClient> build_http_client(const FetchOptions& options,
                                            std::chrono::steady_clock::time_point deadline);

// The failure to build a client when libcurl cannot be opened at all.
std::string unopened_client_error();

// Sets the request's one Accept header; the list must outlive the transfer.
base::Outcome<HeaderList> with_script_accept_header(CURL* request);

}  // namespace vantrel::commands::download
