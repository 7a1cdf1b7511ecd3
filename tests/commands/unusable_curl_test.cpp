// Downloads when libcurl cannot be opened (unusable_curl.cpp beside this): every
// address on the service is answered with the client's failure, whichever
// way the page wrote it; plain HTTP is still refused first.

#include "test_support/run_task.hpp"

#include <commands/download/script_address.hpp>
#include <commands/download/script_download.hpp>

#include <gtest/gtest.h>

#include <string>

extern "C" int unusable_curl_linked();

namespace vantrel::commands::download {
namespace {

using testing::run_task;

constexpr const char* kBase = "https://127.0.0.1:9";

std::string answer_for(const std::string& url) {
  auto got = run_task(download_script(url, kBase));
  return got.ok() ? "fetched: " + got.value() : got.error();
}

TEST(UnusableCurl, AnAddressOnTheServiceAnswersThatTheClientCannotBeBuilt) {
  ASSERT_EQ(unusable_curl_linked(), 1);
  const std::string path_answer = answer_for("/install.sh");
  EXPECT_TRUE(path_answer.starts_with("build http client: ")) << path_answer;
  EXPECT_NE(path_answer.find("curl_"), std::string::npos) << "names no missing entry point";
  for (const std::string url : {"install.sh", "https://127.0.0.1:9/install.sh"})
    EXPECT_EQ(answer_for(url), path_answer) << url;
  EXPECT_EQ(answer_for("http://127.0.0.1:9/install.sh"), PLAIN_HTTP_REFUSAL);
}

}  // namespace
}  // namespace vantrel::commands::download
