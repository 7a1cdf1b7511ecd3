#include "commands/script_fetch.hpp"

#include <core/base_url.hpp>

namespace vantrel::commands {

asio::awaitable<base::Outcome<std::string>> fetch_script(std::string url, FetchOptions options) {
  co_return co_await download_script(std::move(url), base_url(), std::move(options));
}

}  // namespace vantrel::commands
