#pragma once
// The system's network settings as a download uses them: its proxy and its
// certificate store. Each system's side lives in its own folder (macos/,
// linux/); what they read is turned into libcurl options here.

#include "commands/proxy_choice.hpp"
#include "commands/script_download.hpp"

#include <curl/curl.h>

namespace vantrel::commands {

// The system's proxy settings; on Linux the environment variables are the
// system's settings, so nothing comes from here.
SystemProxySettings read_system_proxy_settings();

// Picks the system's TLS back end of libcurl where there is a choice; must
// run before libcurl is initialised. library is the opened libcurl.
void prefer_system_tls(void* library);

// Lets the transfer verify certificates against the system's store where
// libcurl does not do so by itself.
CURLcode use_system_trust(CURL* handle);

// The system's proxy (unless the environment names one) and, when the
// download has no certificate bundle of its own, the system's store.
CURLcode apply_system_network(CURL* handle, const FetchOptions& options);

}  // namespace vantrel::commands
