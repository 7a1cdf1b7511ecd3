#include "test_support/connect_proxy.hpp"

#include <asio/buffers_iterator.hpp>
#include <asio/co_spawn.hpp>
#include <asio/read_until.hpp>
#include <asio/redirect_error.hpp>
#include <asio/streambuf.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/write.hpp>

#include <array>
#include <charconv>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>

namespace vantrel::testing {

using asio::ip::tcp;

namespace {

constexpr std::string_view kEstablished = "HTTP/1.1 200 Connection established\r\n\r\n";
constexpr std::string_view kRefused =
    "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

// A connection that breaks ends itself and nothing else.
void ignore_failure(std::exception_ptr) {}

// "CONNECT host:port HTTP/1.1" gives "host:port"; any other request nothing.
std::string connect_target(std::string_view head) {
  constexpr std::string_view method = "CONNECT ";
  if (!head.starts_with(method)) return {};
  head.remove_prefix(method.size());
  return std::string(head.substr(0, head.find(' ')));
}

// Only loopback is ever dialled: "localhost" and the loopback addresses.
std::optional<tcp::endpoint> loopback_endpoint(std::string_view target) {
  const auto colon = target.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string host(target.substr(0, colon));
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  if (host == "localhost") host = "127.0.0.1";
  unsigned short port = 0;
  const auto digits = target.substr(colon + 1);
  if (std::from_chars(digits.data(), digits.data() + digits.size(), port).ec != std::errc{})
    return std::nullopt;
  asio::error_code ec;
  const auto address = asio::ip::make_address(host, ec);
  if (ec || !address.is_loopback()) return std::nullopt;
  return tcp::endpoint(address, port);
}

asio::awaitable<void> pump(std::shared_ptr<tcp::socket> from, std::shared_ptr<tcp::socket> to) {
  std::array<char, 16384> buffer{};
  asio::error_code ec;
  for (;;) {
    const std::size_t size = co_await from->async_read_some(
        asio::buffer(buffer), asio::redirect_error(asio::use_awaitable, ec));
    if (ec) break;
    co_await asio::async_write(*to, asio::buffer(buffer.data(), size),
                               asio::redirect_error(asio::use_awaitable, ec));
    if (ec) break;
  }
  to->shutdown(tcp::socket::shutdown_send, ec);
}

}  // namespace

struct ConnectProxySession {
  static asio::awaitable<void> serve(ConnectProxy& proxy, tcp::socket accepted) {
    auto client = std::make_shared<tcp::socket>(std::move(accepted));
    asio::streambuf received;
    const std::size_t head_size =
        co_await asio::async_read_until(*client, received, "\r\n\r\n", asio::use_awaitable);
    const auto begin = asio::buffers_begin(received.data());
    const std::string head(begin, begin + static_cast<std::ptrdiff_t>(head_size));
    received.consume(head_size);
    const std::string target = connect_target(head);
    proxy.record(target);
    const auto endpoint = loopback_endpoint(target);
    if (!endpoint || proxy.refuses(target)) {
      co_await asio::async_write(*client, asio::buffer(kRefused), asio::use_awaitable);
      co_return;
    }
    auto upstream = std::make_shared<tcp::socket>(client->get_executor());
    co_await upstream->async_connect(*endpoint, asio::use_awaitable);
    co_await asio::async_write(*client, asio::buffer(kEstablished), asio::use_awaitable);
    // Whatever the client sent after its request head goes ahead of the rest.
    if (received.size() > 0)
      co_await asio::async_write(*upstream, received.data(), asio::use_awaitable);
    asio::co_spawn(client->get_executor(), pump(client, upstream), ignore_failure);
    co_await pump(upstream, client);
  }

  static asio::awaitable<void> accept(ConnectProxy& proxy) {
    for (;;) {
      tcp::socket socket = co_await proxy.acceptor_.async_accept(asio::use_awaitable);
      asio::co_spawn(proxy.io_, serve(proxy, std::move(socket)), ignore_failure);
    }
  }
};

ConnectProxy::ConnectProxy(std::set<std::string> refused)
    : refused_(std::move(refused)),
      acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
  asio::co_spawn(io_, ConnectProxySession::accept(*this), ignore_failure);
  thread_ = std::thread([this] { io_.run(); });
}

ConnectProxy::~ConnectProxy() {
  io_.stop();
  thread_.join();
}

std::string ConnectProxy::address() const {
  return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port());
}

std::vector<std::string> ConnectProxy::targets() const {
  std::lock_guard lock(mutex_);
  return targets_;
}

void ConnectProxy::record(const std::string& target) {
  std::lock_guard lock(mutex_);
  targets_.push_back(target);
}

}  // namespace vantrel::testing
