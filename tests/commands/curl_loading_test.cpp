// The download library is not mapped while nothing has been downloaded: the
// application idles in the status bar for most of its life.

#include "curl_library_file.hpp"

#include <commands/download/script_address.hpp>
#include <commands/download/script_download.hpp>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

namespace vantrel::commands::download {
namespace {

// RTLD_NOLOAD answers a library that is loaded already and loads none.
bool libcurl_loaded() {
  void* library = ::dlopen(curl_library_file(), RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return false;
  ::dlclose(library);
  return true;
}

// 0 when the library was absent at first and present after the first check.
int open_on_demand() {
  if (libcurl_loaded()) return 2;
  auto address = resolve_script_address("https://app.vantrel.ai/i.sh", "https://app.vantrel.ai");
  if (!address.ok()) return 3;
  return libcurl_loaded() ? 0 : 4;
}

TEST(CurlLoading, OpensTheLibraryOnlyWhenAnAddressIsFirstChecked) {
  // A fresh process of this program, whatever the other tests opened here:
  // 2 means libcurl was loaded at start, 4 that it never opened.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(open_on_demand()), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vantrel::commands::download
