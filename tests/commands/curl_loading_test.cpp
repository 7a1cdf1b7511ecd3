// The download library is not mapped while nothing has been downloaded: the
// application idles in the status bar for most of its life.

#include <commands/script_address.hpp>
#include <commands/script_download.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace vantrel::commands {
namespace {

bool maps_library(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find(name) != std::string::npos) return true;
  }
  return false;
}

// 0 when the library was absent at first and present after the first check.
int open_on_demand() {
  if (maps_library("libcurl")) return 2;
  auto address = resolve_script_address("https://app.vantrel.ai/i.sh", "https://app.vantrel.ai");
  if (!address.ok()) return 3;
  return maps_library("libcurl") ? 0 : 4;
}

TEST(CurlLoading, OpensTheLibraryOnlyWhenAnAddressIsFirstChecked) {
  if (!std::ifstream("/proc/self/maps")) GTEST_SKIP() << "no /proc on this system";
  // A fresh process of this program, whatever the other tests opened here:
  // 2 means libcurl was loaded at start, 4 that it never opened.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(open_on_demand()), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vantrel::commands
