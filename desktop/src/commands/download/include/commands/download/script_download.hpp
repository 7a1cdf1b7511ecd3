#pragma once
// Downloading an install or uninstall script from the service: the address
// is resolved against the service's origin, fetched over HTTPS only, and the
// body decoded by its charset.

#include <base/outcome.hpp>

#include <asio/awaitable.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::commands::download {

inline constexpr std::string_view HTTP_USER_AGENT =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 11_0_0) AppleWebKit/605.1.15 (KHTML, like Gecko) "
    "Version/16.0 Safari/605.1.15 VantrelDesktop/0.1";
inline constexpr std::chrono::seconds HTTP_REQUEST_TIMEOUT{30};
inline constexpr std::string_view SCRIPT_ACCEPT =
    "text/plain, text/x-shellscript, application/octet-stream, */*";

// How a download is made. The application uses the defaults: the system's
// root certificates and the 30-second limit; tests point these at their own
// authority and a short limit.
struct FetchOptions {
  std::optional<std::string> ca_file;  // trust only this bundle instead of the system's roots
  std::chrono::milliseconds timeout = HTTP_REQUEST_TIMEOUT;
};

// Resolves against the given base URL and downloads. The time limit counts
// from this call. The calling task is suspended while the network is
// waited for, and no thread is held meanwhile, so downloads never queue
// behind each other.
asio::awaitable<base::Outcome<std::string>> download_script(std::string url, std::string base_url,
                                                            FetchOptions options = {});

// The same against the service's base URL: what the script commands call.
asio::awaitable<base::Outcome<std::string>> fetch_script(std::string url,
                                                         FetchOptions options = {});

}  // namespace vantrel::commands::download
