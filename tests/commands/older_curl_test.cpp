// Downloads through a libcurl that knows only the bitmask forms of the
// protocol limits, as releases before 7.85 do (support/older_curl.cpp).

#include "test_support/https_server.hpp"
#include "test_support/run_task.hpp"

#include <commands/download/script_download.hpp>

#include <gtest/gtest.h>

#include <chrono>

extern "C" int older_curl_refused_options();

namespace vantrel::commands::download {
namespace {

using namespace std::chrono_literals;
using testing::HttpsServer;
using testing::run_task;

TEST(OlderCurl, DownloadsOverHttpsAndStillRefusesARedirectToPlainHttp) {
  HttpsServer server;
  server.set_routes({
      {"/ok.sh", {{"body", "echo ok"}}},
      {"/to-plain.sh", {{"redirect", server.plain_origin() + "/plain-target.sh"}}},
      {"/plain-target.sh", {{"body", "echo downgraded"}}},
  });
  const FetchOptions options{server.ca_file(), 10s};

  auto got = run_task(download_script("/ok.sh", server.origin(), options));
  EXPECT_EQ(got.ok() ? got.value() : got.error(), "echo ok");
  EXPECT_GT(older_curl_refused_options(), 0) << "the download did not go through the stand-in";

  auto downgraded = run_task(download_script("/to-plain.sh", server.origin(), options));
  ASSERT_FALSE(downgraded.ok());
  EXPECT_TRUE(downgraded.error().starts_with("fetch script: ")) << downgraded.error();
  for (const auto& request : server.requests()) EXPECT_NE(request["url"], "/plain-target.sh");
}

}  // namespace
}  // namespace vantrel::commands::download
