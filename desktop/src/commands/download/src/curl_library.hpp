#pragma once
// libcurl, opened on the first download instead of linked at start: with the
// TLS libraries it pulls in, it maps about 4 MiB into a process that mostly
// idles in the status bar and downloads only to install or uninstall.

#include <curl/curl.h>

#include <string>

namespace vantrel::commands::download {

// The entry points the downloads use, typed from libcurl's own header.
struct CurlLibrary {
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_url) url;
  decltype(&curl_url_set) url_set;
  decltype(&curl_url_get) url_get;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_free) free;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_setopt) multi_setopt;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_socket_action) multi_socket_action;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_cleanup) multi_cleanup;
};

// Opened and initialised once, for the life of the process; nullptr when the
// library cannot be opened, with the reason in curl_library_error().
const CurlLibrary* curl_library();
std::string curl_library_error();

// For code that runs only once a handle exists, so the library is open.
inline const CurlLibrary& opened_curl() {
  return *curl_library();
}

}  // namespace vantrel::commands::download
