#pragma once
// The system's certificate store for libcurl, each system's side in its own
// folder.

#include <curl/curl.h>

namespace vantrel::commands::download {

// Picks the system's TLS back end of libcurl where there is a choice; must
// run before libcurl is initialised. library is the opened libcurl.
void prefer_system_tls(void* library);

// Lets the transfer verify certificates against the system's store where
// libcurl does not do so by itself.
CURLcode use_system_trust(CURL* handle);

}  // namespace vantrel::commands::download
