#include "daemon/control_client.hpp"

#include "base/unique_fd.hpp"
#include "base/utf8.hpp"
#include "daemon/control_protocol.hpp"
#include "daemon/control_socket_path.hpp"
#include "reply_deadlines.hpp"

#include <runtime/descriptor_io.hpp>
#include <runtime/heap_release.hpp>

#include <asio/co_spawn.hpp>
#include <asio/local/stream_protocol.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>
#include <asio/use_awaitable.hpp>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <tuple>

namespace vantrel::daemon {
namespace {

using asio::local::stream_protocol;
using Json = nlohmann::json;
using runtime::use_tuple;

ControlOutcome fail(std::string text) {
  return base::Fail{std::move(text)};
}

// Asio would take a leading NUL as Linux's abstract namespace and throws on
// an overlong path; both are refused here as the system would refuse them.
std::error_code address_problem(const std::string& path) {
  if (path.find('\0') != std::string::npos)
    return std::make_error_code(std::errc::invalid_argument);
  if (path.size() >= sizeof(sockaddr_un::sun_path)) {
    return std::make_error_code(std::errc::filename_too_long);
  }
  return {};
}

// A stream socket of our own, with close-on-exec like every descriptor the
// application opens, and non-blocking for the run time.
int open_local_socket() {
#if defined(SOCK_CLOEXEC) && defined(SOCK_NONBLOCK)
  return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
#else
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return fd;
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
#ifdef SO_NOSIGPIPE
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on);
#endif
  return fd;
#endif
}

// A full queue, or an attempt still under way that a later one completes.
bool not_yet(int error) {
  return error == EAGAIN || error == EINPROGRESS || error == EALREADY || error == EINTR;
}

// Somewhere between half the pause and all of it: calls that found the queue
// full together would otherwise ask again together, in waves of which only
// the first few find room.
std::chrono::microseconds spread(std::chrono::microseconds pause) {
  thread_local std::minstd_rand random{std::random_device{}()};
  std::uniform_int_distribution<std::chrono::microseconds::rep> within(pause.count() / 2,
                                                                       pause.count());
  return std::chrono::microseconds(within(random));
}

// A local connect completes at once, unless the daemon's listen queue is
// full: the system then answers "try again", and nothing tells when there is
// room, since the poller takes an unconnected socket for hung up. Asio's
// connect is no help either: it reads a second "try again" as a lack of
// buffers. So the connect is asked again after a pause that grows from 1 ms
// to 50 ms, as long as the queue stays full: like a blocking connect, it has
// no time limit of its own. Only a connected socket goes to the run time.
asio::awaitable<std::error_code> connect_when_there_is_room(const base::UniqueFd& fd,
                                                            const stream_protocol::endpoint& peer) {
  constexpr std::chrono::microseconds first_pause = std::chrono::milliseconds(1);
  constexpr std::chrono::microseconds longest_pause = std::chrono::milliseconds(50);
  std::optional<asio::steady_timer> timer;
  for (auto pause = first_pause;; pause = std::min(pause * 2, longest_pause)) {
    if (::connect(fd.fd, peer.data(), static_cast<socklen_t>(peer.size())) == 0)
      co_return std::error_code{};
    const int error = errno;
    if (error == EISCONN) co_return std::error_code{};  // an earlier attempt went through meanwhile
    if (!not_yet(error)) co_return std::error_code(error, std::system_category());
    if (!timer) timer.emplace(co_await asio::this_coro::executor);
    timer->expires_after(spread(pause));
    if (auto [ec] = co_await timer->async_wait(use_tuple); ec) co_return ec;
  }
}

asio::awaitable<std::error_code> connect(stream_protocol::socket& socket, const std::string& path) {
  if (auto problem = address_problem(path)) co_return problem;
  const stream_protocol::endpoint peer(path);
  base::UniqueFd fd{open_local_socket()};
  if (fd.fd < 0) co_return std::error_code(errno, std::system_category());
  if (auto ec = co_await connect_when_there_is_room(fd, peer)) co_return ec;
  std::error_code ec;
  socket.assign(peer.protocol(), fd.fd, ec);
  if (ec) co_return ec;
  fd.release();  // the socket owns it now
  socket.non_blocking(true, ec);
  co_return ec;
}

// Up to the first line feed, or to the end of the stream; a read error's text.
asio::awaitable<std::optional<std::string>> read_reply(stream_protocol::socket& socket,
                                                       std::string& received) {
  std::array<char, CONTROL_READ_CHUNK> chunk;
  for (;;) {
    auto [ec, n] = co_await socket.async_read_some(asio::buffer(chunk), use_tuple);
    if (ec == asio::error::eof) break;
    if (ec) co_return "read: " + ec.message();
    received.append(chunk.data(), n);
    if (received.find('\n', received.size() - n) != std::string::npos) break;
  }
  co_return std::nullopt;
}

// The deadline's expiry closes the socket, which ends the read: a cancel
// would miss a read that has completed while its reader has not run yet, and
// a daemon that keeps talking without ending its line would hold the call.
// Both run on the exchange's strand, and the expiry keeps the socket alive
// should it come late. The reply buffer lives as long as the connection: a
// daemon that talks for the whole deadline leaves a large one, and a burst of
// those is what the run time hands back to the system once they are gone.
struct Connection {
  explicit Connection(const asio::any_io_executor& ex) : socket(ex) {
    received.reserve(CONTROL_READ_CHUNK);
  }
  ~Connection() { runtime::note_freed(received.capacity()); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  stream_protocol::socket socket;
  std::string received;
  bool timed_out = false;
};

asio::awaitable<std::optional<std::string>> read_reply_before_deadline(
    std::shared_ptr<Connection> c, ReplyDeadlines& deadlines) {
  const auto deadline = ReplyDeadlines::Clock::now() + CONTROL_REPLY_TIMEOUT;
  const auto watched = deadlines.watch(deadline, c->socket.get_executor(), [c] {
    c->timed_out = true;
    std::error_code ignored;
    c->socket.close(ignored);
  });
  auto read_error = co_await read_reply(c->socket, c->received);
  deadlines.forget(watched);
  if (c->timed_out) co_return "daemon control: timeout";
  co_return read_error;
}

// One connection, closed on every path once the last owner lets it go.
asio::awaitable<ControlOutcome> exchange(std::filesystem::path path, std::string request,
                                         ReplyDeadlines& deadlines) {
  auto c = std::make_shared<Connection>(co_await asio::this_coro::executor);
  if (auto ec = co_await connect(c->socket, path.native())) {
    co_return fail("connect " + base::path_text(path) + ": " + ec.message());
  }
  if (auto ec = co_await runtime::write_all(c->socket, asio::buffer(request)))
    co_return fail("write: " + ec.message());
  auto read_error = co_await read_reply_before_deadline(c, deadlines);
  std::error_code ignored;
  c->socket.close(ignored);
  if (read_error) co_return fail(std::move(*read_error));
  co_return parse_control_reply(c->received);
}

}  // namespace

asio::awaitable<ControlOutcome> control_request_in(DaemonPlaces places, std::string action,
                                                   nlohmann::json params) {
  auto path = control_socket_path(places);
  if (!path) co_return fail("daemon control socket not found (is Vantrel running?)");
  std::string request = control_request_line(action, params, control_request_id());
  // A strand keeps the reader and the deadline's expiry off each other's threads.
  const auto ex = co_await asio::this_coro::executor;
  auto& deadlines = ReplyDeadlines::of(ex);
  co_return co_await asio::co_spawn(asio::make_strand(ex),
                                    exchange(std::move(*path), std::move(request), deadlines),
                                    asio::use_awaitable);
}

asio::awaitable<ControlOutcome> control_request(std::string action, nlohmann::json params) {
  return control_request_in(daemon_places(), std::move(action), std::move(params));
}

}  // namespace vantrel::daemon
