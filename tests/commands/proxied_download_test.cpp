// Downloads through an HTTP proxy named by the environment: a loopback proxy
// that tunnels to the HTTPS test server and refuses to tunnel to the same
// server under its other name, localhost.

#include "test_support/connect_proxy.hpp"
#include "test_support/https_server.hpp"
#include "test_support/run_task.hpp"
#include "test_support/scoped_env.hpp"

#include <commands/download/script_download.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace vantrel::commands::download {
namespace {

using namespace std::chrono_literals;
using testing::ConnectProxy;
using testing::HttpsServer;
using testing::run_task;
using testing::ScopedEnv;

std::string port_of(const std::string& origin) {
  return origin.substr(origin.rfind(':') + 1);
}

TEST(ProxiedDownload, TheProxysAnswerToConnectIsNeverTakenForTheScriptsResponse) {
  HttpsServer server;
  const std::string port = port_of(server.origin());
  ConnectProxy proxy({"localhost:" + port});
  server.set_routes({
      {"/ok.sh", {{"body", "echo ok"}}},
      {"/gone.sh", {{"status", 404}}},
      {"/elsewhere.sh", {{"redirect", "https://localhost:" + port + "/ok.sh"}}},
  });
  ScopedEnv https_proxy{"https_proxy", proxy.address()};
  ScopedEnv upper_https_proxy{"HTTPS_PROXY", std::nullopt};
  ScopedEnv no_proxy{"no_proxy", std::nullopt};
  ScopedEnv upper_no_proxy{"NO_PROXY", std::nullopt};
  const FetchOptions options{server.ca_file(), 10s};

  const std::pair<const char*, std::string> cases[] = {
      {"/ok.sh", "echo ok"},
      {"/gone.sh",
       "fetch script status: HTTP status 404 for url (" + server.origin() + "/gone.sh)"},
      // Refused before any response head of the redirect's target came.
      {"/elsewhere.sh", "fetch script: CONNECT tunnel failed, response 403"},
  };
  for (const auto& [path, expected] : cases) {
    auto got = run_task(download_script(path, server.origin(), options));
    EXPECT_EQ(got.ok() ? got.value() : got.error(), expected) << path;
  }
  const std::vector<std::string> tunnels = {"127.0.0.1:" + port, "127.0.0.1:" + port,
                                            "127.0.0.1:" + port, "localhost:" + port};
  EXPECT_EQ(proxy.targets(), tunnels);
}

}  // namespace
}  // namespace vantrel::commands::download
