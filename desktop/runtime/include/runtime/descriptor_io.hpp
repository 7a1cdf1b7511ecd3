#pragma once
// Awaited reads and writes on the application's own descriptors (a child's
// pipes, the daemon's control socket) that answer their error instead of
// throwing it.

#include <asio/awaitable.hpp>
#include <asio/buffer.hpp>
#include <asio/error.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/write.hpp>

#include <cstddef>
#include <system_error>
#include <tuple>

// Asio 1.22 (Debian 12) has the tuple adapter only as experimental; newer
// releases (Homebrew's) have asio::as_tuple, which replaces the experimental name.
#if __has_include(<asio/as_tuple.hpp>)
#include <asio/as_tuple.hpp>
namespace runtime::detail {
using asio::as_tuple;
}
#else
#include <asio/experimental/as_tuple.hpp>
namespace runtime::detail {
using asio::experimental::as_tuple;
}
#endif

namespace runtime {

// The completion token of such an operation: it completes with its error
// (and its count) as a tuple.
inline constexpr auto use_tuple = detail::as_tuple(asio::use_awaitable);

// Writes all of bytes and answers the first error: what the stream takes at
// once, without a trip through the run time (a short request as a rule), then
// the rest as its reader makes room. The stream is put in non-blocking mode
// first, so that a full buffer never holds the worker thread.
template <class Stream>
asio::awaitable<std::error_code> write_all(Stream& to, asio::const_buffer bytes) {
  std::error_code ec;
  if (!to.non_blocking()) to.non_blocking(true, ec);
  if (ec) co_return ec;
  const std::size_t done = to.write_some(bytes, ec);
  if (ec && ec != asio::error::would_block) co_return ec;
  if (done == bytes.size()) co_return std::error_code{};
  auto [rest_ec, rest] = co_await asio::async_write(to, bytes + done, use_tuple);
  co_return rest_ec;
}

}  // namespace runtime
