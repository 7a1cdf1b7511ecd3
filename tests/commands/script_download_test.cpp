// Downloading scripts from a real HTTPS server on loopback that presents a
// certificate of a test authority.

#include "test_support/https_server.hpp"
#include "test_support/run_task.hpp"
#include "test_support/waiting.hpp"

#include <commands/download/script_download.hpp>
#include <runtime/blocking.hpp>

#include <asio/co_spawn.hpp>
#include <asio/use_future.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

namespace vantrel::commands::download {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::eventually;
using testing::HttpsServer;
using testing::run_task;

class ScriptDownload : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<HttpsServer>(); }
  static void TearDownTestSuite() { server_.reset(); }

  base::Outcome<std::string> download(const std::string& url,
                                      std::chrono::milliseconds timeout = 10s) {
    FetchOptions options{server_->ca_file(), timeout};
    return run_task(download_script(url, server_->origin(), options));
  }
  static std::string text_of(const base::Outcome<std::string>& got) {
    return got.ok() ? got.value() : got.error();
  }

  static std::unique_ptr<HttpsServer> server_;
};

std::unique_ptr<HttpsServer> ScriptDownload::server_;

TEST_F(ScriptDownload, SendsTheDesktopUserAgentAndOneAcceptHeader) {
  server_->set_routes({{"/echo.sh", {{"echo", true}}}});
  auto got = download("/echo.sh");
  ASSERT_TRUE(got.ok()) << got.error();
  json request = json::parse(got.value());
  EXPECT_EQ(request["method"], "GET");
  EXPECT_EQ(request["headers"]["user-agent"], std::string(HTTP_USER_AGENT));
  EXPECT_EQ(request["headers"]["accept"], std::string(SCRIPT_ACCEPT));
  EXPECT_EQ(HTTP_USER_AGENT.size(), 135u);
  EXPECT_EQ(SCRIPT_ACCEPT.size(), 61u);
}

TEST_F(ScriptDownload, StatusesAndRedirectsDecideWhatComesBack) {
  const std::string plain_target = server_->plain_origin() + "/plain-target.sh";
  server_->set_routes({
      {"/ok.sh", {{"body", "echo ok"}}},
      {"/empty.sh", {{"status", 204}}},
      {"/gone.sh", {{"status", 404}, {"body", "no such script"}}},
      {"/broken.sh", {{"status", 503}}},
      {"/moved.sh", {{"redirect", "/ok.sh"}, {"status", 301}}},
      {"/to-plain.sh", {{"redirect", plain_target}}},
      {"/plain-target.sh", {{"body", "echo downgraded"}}},
      {"/loop.sh", {{"redirect", "/loop.sh"}}},
      {"/no-location.sh", {{"status", 302}, {"body", "echo stays"}}},
  });
  const std::string gone =
      "fetch script status: HTTP status 404 for url (" + server_->origin() + "/gone.sh)";
  const std::string broken =
      "fetch script status: HTTP status 503 for url (" + server_->origin() + "/broken.sh)";
  const std::pair<const char*, std::string> cases[] = {
      {"/ok.sh", "echo ok"},  {"/empty.sh", ""},        {"/gone.sh", gone},
      {"/broken.sh", broken}, {"/moved.sh", "echo ok"}, {"/no-location.sh", "echo stays"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(text_of(download(path)), expected) << path;

  auto downgraded = download("/to-plain.sh");
  ASSERT_FALSE(downgraded.ok());
  EXPECT_TRUE(downgraded.error().starts_with("fetch script: ")) << downgraded.error();
  for (const auto& request : server_->requests()) EXPECT_NE(request["url"], "/plain-target.sh");

  auto looping = download("/loop.sh");
  ASSERT_FALSE(looping.ok());
  EXPECT_TRUE(looping.error().starts_with("fetch script: ")) << looping.error();
}

TEST_F(ScriptDownload, TheBodyIsDecodedByItsCharsetOrElseAsUtf8) {
  server_->set_routes({
      {"/latin1.sh",
       {{"bodyBase64", "ZWNobyBjYWbp"},
        {"headers", {{"Content-Type", "text/plain; charset=ISO-8859-1"}}}}},
      {"/unknown.sh",
       {{"bodyBase64", "ZWNobyBjYWbDqQ=="},
        {"headers", {{"Content-Type", "text/plain; charset=x-nope"}}}}},
      {"/bad-utf8.sh",
       {{"bodyBase64", "ZWNobyD/"}, {"headers", {{"Content-Type", "text/x-shellscript"}}}}},
  });
  EXPECT_EQ(text_of(download("/latin1.sh")), "echo caf\xc3\xa9");
  EXPECT_EQ(text_of(download("/unknown.sh")), "echo caf\xc3\xa9");
  EXPECT_EQ(text_of(download("/bad-utf8.sh")), "echo \xef\xbf\xbd");
}

TEST_F(ScriptDownload, ABodyMuchLargerThanTheSocketBuffersArrivesWhole) {
  const std::string line = "echo 'a line of a long script'\n";
  const int count = 400'000;
  server_->set_routes({{"/long.sh", {{"repeat", {{"text", line}, {"count", count}}}}}});
  auto got = download("/long.sh");
  ASSERT_TRUE(got.ok()) << got.error();
  EXPECT_EQ(got.value().size(), line.size() * count);
  EXPECT_EQ(got.value().substr(got.value().size() - line.size()), line);
}

TEST_F(ScriptDownload, TheTimeLimitCoversTheWholeRequest) {
  server_->set_routes({
      {"/slow-body.sh",
       {{"repeat", {{"text", "echo slow\n"}, {"count", 40}}},
        {"slow", {{"pieces", 4}, {"intervalMs", 700}}}}},
      {"/slow-head.sh", {{"body", "echo late"}, {"delayMs", 3000}}},
  });
  auto body = download("/slow-body.sh", 1000ms);
  ASSERT_FALSE(body.ok());
  EXPECT_TRUE(body.error().starts_with("read script body: ")) << body.error();
  auto head = download("/slow-head.sh", 1000ms);
  ASSERT_FALSE(head.ok());
  EXPECT_TRUE(head.error().starts_with("fetch script: ")) << head.error();
}

TEST_F(ScriptDownload, SlowDownloadsWaitSideBySideAndLeaveTheBlockingPoolFree) {
  server_->set_routes({{"/slow.sh", {{"body", "echo slow"}, {"delayMs", 2000}}}});
  const auto asked_before = server_->requests().size();
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::future<base::Outcome<std::string>>> downloads;
  for (int i = 0; i < 8; ++i) {
    downloads.push_back(
        asio::co_spawn(runtime::executor(),
                       download_script("/slow.sh", server_->origin(), {server_->ca_file(), 10s}),
                       asio::use_future));
  }
  // File work goes to the blocking pool; it is done while the downloads wait.
  ASSERT_TRUE(eventually([&] { return server_->requests().size() > asked_before; }));
  EXPECT_EQ(run_task(runtime::on_blocking_pool([] { return 7; })), 7);
  EXPECT_TRUE(std::none_of(downloads.begin(), downloads.end(), [](const auto& download) {
    return download.wait_for(0s) == std::future_status::ready;
  })) << "a download answered before the blocking pool was free";
  for (auto& download : downloads) EXPECT_EQ(text_of(download.get()), "echo slow");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << "the downloads queued";
}

TEST_F(ScriptDownload, OnlyTheSystemsRootsAreTrustedByDefault) {
  server_->set_routes({{"/ok.sh", {{"body", "echo ok"}}}});
  auto got = run_task(download_script("/ok.sh", server_->origin()));
  ASSERT_FALSE(got.ok());
  EXPECT_TRUE(got.error().starts_with("fetch script: ")) << got.error();
}

TEST_F(ScriptDownload, AnotherPortOrHostIsRefusedBeforeAnyRequest) {
  server_->set_routes({{"/ok.sh", {{"body", "echo ok"}}}});
  const std::string port = server_->origin().substr(server_->origin().rfind(':'));
  const std::string plain_port = server_->plain_origin().substr(server_->plain_origin().rfind(':'));
  const auto before = server_->requests().size();
  for (const std::string& url :
       {"https://localhost" + port + "/ok.sh", "https://127.0.0.1" + plain_port + "/ok.sh",
        server_->plain_origin() + "/ok.sh"}) {
    auto got = download(url);
    ASSERT_FALSE(got.ok()) << url;
    EXPECT_TRUE(got.error().starts_with("refusing to fetch script ")) << got.error();
  }
  EXPECT_EQ(server_->requests().size(), before);
  EXPECT_EQ(text_of(download(server_->origin() + "/ok.sh")), "echo ok");
}

TEST_F(ScriptDownload, APathWithBlanksIsFetchedEncodedFromTheServiceOrigin) {
  server_->set_routes({{"/install%20script.sh", {{"body", "echo spaced"}}},
                       {"/caf%C3%A9%20%22x%22.sh", {{"body", "echo quoted"}}}});
  // Only the encoded paths are routes: a path sent as given finds none.
  const std::pair<std::string, std::string> cases[] = {
      {"/install script.sh", "echo spaced"},
      {"install script.sh", "echo spaced"},
      {server_->origin() + "/install script.sh", "echo spaced"},
      {server_->origin() + "/install%20script.sh", "echo spaced"},
      {"/caf\xc3\xa9 \"x\".sh", "echo quoted"},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(text_of(download(url)), expected) << url;
}

}  // namespace
}  // namespace vantrel::commands::download
