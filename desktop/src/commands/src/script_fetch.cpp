#include "commands/script_fetch.hpp"

#include <core/base_url.hpp>

#include <runtime/blocking.hpp>

namespace vantrel::commands {

// libcurl's easy transfer blocks, so it runs on the blocking pool while the
// command's task waits. The function refers to this frame's locals, which
// live until the wait is over.
asio::awaitable<base::Outcome<std::string>> fetch_script(std::string url, FetchOptions options) {
  const std::string base = base_url();
  co_return co_await runtime::on_blocking_pool(
      [&url, &base, &options] { return download_script(url, base, options); });
}

}  // namespace vantrel::commands
