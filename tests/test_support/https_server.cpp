#include "test_support/https_server.hpp"

#include "test_support/fixtures.hpp"
#include "test_support/waiting.hpp"

#include <runtime/child_process.hpp>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vantrel::testing {
namespace {

using namespace std::chrono_literals;

std::filesystem::path server_dir() {
  return fixtures_dir() / "https-server";
}

void make_authority(const std::filesystem::path& dir) {
  runtime::Command make{
      "bash",
      {"bash", (server_dir() / "make-test-ca.sh").string(), dir.string(), VANTREL_OPENSSL},
      {},
      {}};
  auto run = runtime::run_blocking(make);
  if (run.spawn_error || run.output.exit_code != 0) {
    throw std::runtime_error("make-test-ca.sh failed: " + run.output.err);
  }
}

nlohmann::json wait_for_ready(const std::filesystem::path& ready) {
  if (!eventually([&] { return !read_file(ready).empty(); }, 15s))
    throw std::runtime_error("the HTTPS test server did not get ready");
  return nlohmann::json::parse(read_file(ready));
}

}  // namespace

HttpsServer::HttpsServer(const nlohmann::json& routes) {
  const auto& dir = folder_.path();
  make_authority(dir);
  set_routes(routes);
  folder_.write("stop.flag", "");
  const std::string node = node_program();
  runtime::Command server{
      node,
      {node, (server_dir() / "server.mjs").string(), "--cert", (dir / "server.pem").string(),
       "--key", (dir / "server.key").string(), "--routes", (dir / "routes.json").string(),
       "--plain-port", "0", "--ready-file", (dir / "ready.json").string(), "--stop-when-gone",
       (dir / "stop.flag").string(), "--log", (dir / "requests.log").string()},
      {},
      {}};
  if (auto ec = runtime::spawn_detached(server))
    throw std::runtime_error("start node: " + ec.message());
  auto ready = wait_for_ready(dir / "ready.json");
  pid_ = ready["pid"].get<pid_t>();
  https_port_ = ready["https"].get<int>();
  http_port_ = ready["http"].get<int>();
}

HttpsServer::~HttpsServer() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  eventually([this] { return ::kill(pid_, 0) != 0; }, 5s);
}

void HttpsServer::set_routes(const nlohmann::json& routes) const {
  // Written whole under another name, so the server never reads half a table.
  folder_.write("routes.json.part", routes.dump());
  std::filesystem::rename(folder_.path() / "routes.json.part", folder_.path() / "routes.json");
}

std::string HttpsServer::origin() const {
  return "https://127.0.0.1:" + std::to_string(https_port_);
}

std::string HttpsServer::plain_origin() const {
  return "http://127.0.0.1:" + std::to_string(http_port_);
}

std::string HttpsServer::ca_file() const {
  return (folder_.path() / "ca.pem").string();
}

std::vector<nlohmann::json> HttpsServer::requests() const {
  std::vector<nlohmann::json> seen;
  std::istringstream lines(read_file(folder_.path() / "requests.log"));
  for (std::string line; std::getline(lines, line);) seen.push_back(nlohmann::json::parse(line));
  return seen;
}

}  // namespace vantrel::testing
