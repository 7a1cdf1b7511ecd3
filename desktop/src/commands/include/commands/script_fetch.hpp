#pragma once
// A script download as a command's task awaits it, from the service's
// origin.

#include "commands/script_download.hpp"

#include <asio/awaitable.hpp>

#include <string>

namespace vantrel::commands {

// Resolves against the service's base URL and downloads.
asio::awaitable<base::Outcome<std::string>> fetch_script(std::string url,
                                                         FetchOptions options = {});

}  // namespace vantrel::commands
