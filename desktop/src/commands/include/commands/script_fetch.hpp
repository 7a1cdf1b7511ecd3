#pragma once
// A script download as a command's task awaits it: the transfer runs on the
// blocking pool, never on the task's own thread.

#include "commands/script_download.hpp"

#include <asio/awaitable.hpp>

#include <string>

namespace vantrel::commands {

// Resolves against the service's base URL and downloads on the blocking pool.
asio::awaitable<base::Outcome<std::string>> fetch_script(std::string url,
                                                         FetchOptions options = {});

}  // namespace vantrel::commands
