#pragma once
// A small HTTP proxy on loopback for HTTPS clients under test: it answers
// CONNECT requests, tunnels to the loopback address asked for, and refuses
// with 403 the targets it was told to refuse (and every address that is not
// on loopback). It runs on a thread of its own until it is destroyed.

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vantrel::testing {

class ConnectProxy {
 public:
  // refused: CONNECT targets as "host:port", answered 403.
  explicit ConnectProxy(std::set<std::string> refused = {});
  ~ConnectProxy();
  ConnectProxy(const ConnectProxy&) = delete;
  ConnectProxy& operator=(const ConnectProxy&) = delete;

  // "http://127.0.0.1:{port}", as a proxy variable names it.
  std::string address() const;
  // Every CONNECT target so far, in the order they came.
  std::vector<std::string> targets() const;

 private:
  friend struct ConnectProxySession;
  void record(const std::string& target);
  bool refuses(const std::string& target) const { return refused_.count(target) != 0; }

  std::set<std::string> refused_;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::string> targets_;
  std::thread thread_;
};

}  // namespace vantrel::testing
