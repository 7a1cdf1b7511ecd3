#pragma once
// The system's network settings as a download uses them: its proxy and its
// certificate store. Each system's side lives in its own folder (macos/,
// linux/) behind system_proxy_settings.hpp and system_tls.hpp; what they
// read is turned into libcurl options here.

#include "commands/download/script_download.hpp"

#include <curl/curl.h>

namespace vantrel::commands::download {

// The system's proxy (unless the environment names one) and, when the
// download has no certificate bundle of its own, the system's store.
CURLcode apply_system_network(CURL* handle, const FetchOptions& options);

}  // namespace vantrel::commands::download
