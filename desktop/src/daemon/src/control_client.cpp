#include "daemon/control_client.hpp"

#include "daemon/control_protocol.hpp"
#include "daemon/text.hpp"

#include <asio/co_spawn.hpp>
#include <asio/experimental/as_tuple.hpp>
#include <asio/local/stream_protocol.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/write.hpp>

#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>

#include <array>
#include <memory>
#include <tuple>

namespace vantrel::daemon {
namespace {

using asio::local::stream_protocol;
using Json = nlohmann::json;
constexpr auto use_tuple = asio::experimental::as_tuple(asio::use_awaitable);

ControlOutcome fail(std::string text) { return ControlOutcome::failure(std::move(text)); }

// Asio would take a leading NUL as Linux's abstract namespace and throws on
// an overlong path; both are refused here as the system would refuse them.
std::error_code address_problem(const std::string& path) {
  if (path.find('\0') != std::string::npos) return std::make_error_code(std::errc::invalid_argument);
  if (path.size() >= sizeof(sockaddr_un::sun_path)) {
    return std::make_error_code(std::errc::filename_too_long);
  }
  return {};
}

// A local connect completes at once unless the daemon's backlog is full; only
// then is the run time asked to wait for it.
asio::awaitable<std::error_code> connect(stream_protocol::socket& socket, const std::string& path) {
  if (auto problem = address_problem(path)) co_return problem;
  const stream_protocol::endpoint peer(path);
  std::error_code ec;
  socket.open(peer.protocol(), ec);
  if (!ec) socket.non_blocking(true, ec);
  if (ec) co_return ec;
  if (::connect(socket.native_handle(), peer.data(), static_cast<socklen_t>(peer.size())) == 0) co_return ec;
  if (errno != EAGAIN && errno != EINPROGRESS) co_return std::error_code(errno, std::system_category());
  std::tie(ec) = co_await socket.async_connect(peer, use_tuple);
  co_return ec;
}

// The request fits the socket's buffer, so it is written at once as a rule.
asio::awaitable<std::error_code> write_all(stream_protocol::socket& socket, const std::string& request) {
  std::error_code ec;
  const std::size_t done = socket.write_some(asio::buffer(request), ec);
  if (ec && ec != asio::error::would_block) co_return ec;
  if (done == request.size()) co_return std::error_code{};
  auto [rest_ec, rest] = co_await asio::async_write(socket, asio::buffer(request) + done, use_tuple);
  co_return rest_ec;
}

// Up to the first line feed, or to the end of the stream.
asio::awaitable<Outcome<std::string>> read_reply(stream_protocol::socket& socket) {
  std::string received;
  received.reserve(CONTROL_READ_CHUNK);
  std::array<char, CONTROL_READ_CHUNK> chunk;
  for (;;) {
    auto [ec, n] = co_await socket.async_read_some(asio::buffer(chunk), use_tuple);
    if (ec == asio::error::eof) break;
    if (ec) co_return Outcome<std::string>::failure("read: " + ec.message());
    received.append(chunk.data(), n);
    if (received.find('\n') != std::string::npos) break;
  }
  co_return Outcome<std::string>::success(std::move(received));
}

// The deadline's handler cancels the pending read. Both run on the exchange's
// strand, and the handler keeps the socket alive should it fire late.
struct Connection {
  explicit Connection(const asio::any_io_executor& ex) : socket(ex), deadline(ex) {}
  stream_protocol::socket socket;
  asio::steady_timer deadline;
  bool timed_out = false;
};

asio::awaitable<Outcome<std::string>> read_reply_before_deadline(std::shared_ptr<Connection> c) {
  c->deadline.expires_after(CONTROL_REPLY_TIMEOUT);
  c->deadline.async_wait([c](std::error_code ec) {
    if (ec) return;
    c->timed_out = true;
    c->socket.cancel(ec);
  });
  auto received = co_await read_reply(c->socket);
  c->deadline.cancel();
  if (c->timed_out) co_return Outcome<std::string>::failure("daemon control: timeout");
  co_return received;
}

// One connection, closed on every path once the last owner lets it go.
asio::awaitable<ControlOutcome> exchange(std::filesystem::path path, std::string request) {
  auto c = std::make_shared<Connection>(co_await asio::this_coro::executor);
  if (auto ec = co_await connect(c->socket, path.native())) {
    co_return fail("connect " + path_text(path) + ": " + ec.message());
  }
  if (auto ec = co_await write_all(c->socket, request)) co_return fail("write: " + ec.message());
  auto received = co_await read_reply_before_deadline(c);
  std::error_code ignored;
  c->socket.close(ignored);
  if (!received.ok()) co_return fail(received.error());
  co_return parse_control_reply(received.value());
}

}  // namespace

asio::awaitable<ControlOutcome> control_request_in(DaemonPlaces places, std::string action,
                                                   nlohmann::json params) {
  auto path = control_socket_path(places);
  if (!path) co_return fail("daemon control socket not found (is Vantrel running?)");
  std::string request = control_request_line(action, params, control_request_id());
  // A strand keeps the reader and the deadline's handler off each other's threads.
  auto strand = asio::make_strand(co_await asio::this_coro::executor);
  co_return co_await asio::co_spawn(strand, exchange(std::move(*path), std::move(request)),
                                    asio::use_awaitable);
}

asio::awaitable<ControlOutcome> control_request(std::string action, nlohmann::json params) {
  return control_request_in(daemon_places(), std::move(action), std::move(params));
}

}  // namespace vantrel::daemon
