#include "daemon/control_client.hpp"

#include "daemon/control_protocol.hpp"
#include "daemon/text.hpp"

#include <asio/co_spawn.hpp>
#include <asio/experimental/as_tuple.hpp>
#include <asio/experimental/awaitable_operators.hpp>
#include <asio/local/stream_protocol.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/write.hpp>

#include <sys/un.h>

#include <array>
#include <variant>

namespace vantrel::daemon {
namespace {

using asio::local::stream_protocol;
using asio::experimental::awaitable_operators::operator||;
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

asio::awaitable<std::error_code> connect(stream_protocol::socket& socket, const std::string& path) {
  if (auto problem = address_problem(path)) co_return problem;
  auto [ec] = co_await socket.async_connect(stream_protocol::endpoint(path), use_tuple);
  co_return ec;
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

asio::awaitable<Outcome<std::string>> read_reply_before_deadline(stream_protocol::socket& socket) {
  asio::steady_timer deadline(socket.get_executor(), CONTROL_REPLY_TIMEOUT);
  auto first = co_await (read_reply(socket) || deadline.async_wait(use_tuple));
  if (first.index() == 1) co_return Outcome<std::string>::failure("daemon control: timeout");
  co_return std::get<0>(std::move(first));
}

// One connection, closed when the socket goes out of scope on every path.
asio::awaitable<ControlOutcome> exchange(std::filesystem::path path, std::string request) {
  stream_protocol::socket socket(co_await asio::this_coro::executor);
  if (auto ec = co_await connect(socket, path.native())) {
    co_return fail("connect " + path_text(path) + ": " + ec.message());
  }
  auto [write_ec, written] = co_await asio::async_write(socket, asio::buffer(request), use_tuple);
  if (write_ec) co_return fail("write: " + write_ec.message());
  auto received = co_await read_reply_before_deadline(socket);
  if (!received.ok()) co_return fail(received.error());
  co_return parse_control_reply(received.value());
}

}  // namespace

asio::awaitable<ControlOutcome> control_request_in(DaemonPlaces places, std::string action,
                                                   nlohmann::json params) {
  auto path = control_socket_path(places);
  if (!path) co_return fail("daemon control socket not found (is Vantrel running?)");
  std::string request = control_request_line(action, params, control_request_id());
  // A strand keeps the reader and the deadline off each other's threads.
  auto strand = asio::make_strand(co_await asio::this_coro::executor);
  co_return co_await asio::co_spawn(strand, exchange(std::move(*path), std::move(request)),
                                    asio::use_awaitable);
}

asio::awaitable<ControlOutcome> control_request(std::string action, nlohmann::json params) {
  return control_request_in(daemon_places(), std::move(action), std::move(params));
}

}  // namespace vantrel::daemon
