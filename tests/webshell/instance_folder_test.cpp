// Where the running instance listens, and when the fallback folder under the
// shared temporary folder is refused.

#include "webshell/instance/instance_socket.hpp"

#include "test_support/temp_folder.hpp"

#include "test_support/case_name.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using vantrel::testing::PrintTo;

namespace fs = std::filesystem;
using vantrel::testing::TempFolder;
using webshell::instance::instance_socket_path_in;

constexpr char kIdentifier[] = "com.vantrel.desktop";
constexpr uid_t kOtherUser = 65534;

std::string own_folder_name() {
  return std::string(kIdentifier) + "-" + std::to_string(::geteuid());
}

TEST(InstanceSocketPath, TheRuntimeFolderHoldsTheSocketWhenSet) {
  EXPECT_EQ(instance_socket_path_in(kIdentifier, "/run/user/1000", "/unused"),
            "/run/user/1000/com.vantrel.desktop.instance");
}

TEST(InstanceSocketPath, WithoutARuntimeFolderAPrivateFolderIsMadeInTheTemporaryFolder) {
  TempFolder temp("instance-folder");
  const fs::path folder = temp.path() / own_folder_name();
  EXPECT_EQ(instance_socket_path_in(kIdentifier, "", temp.path().string()),
            (folder / "com.vantrel.desktop.instance").string());
  struct stat info {};
  ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(info.st_uid, ::geteuid());
  // A later launch finds the same folder and trusts it.
  EXPECT_TRUE(instance_socket_path_in(kIdentifier, "", temp.path().string()).has_value());
}

struct PlantedFolder {
  const char* name;
  bool needs_root;
  std::function<void(const fs::path& folder, const fs::path& temp)> plant;
};

class RefusedFolder : public testing::TestWithParam<PlantedFolder> {};

// Anyone may create a folder of that name first in the shared temporary
// folder; a socket inside one that is not privately ours is never used.
TEST_P(RefusedFolder, GivesNoSocketPath) {
  const PlantedFolder& planted = GetParam();
  if (planted.needs_root && ::geteuid() != 0) GTEST_SKIP() << "needs root to plant it";
  TempFolder temp("instance-folder");
  const fs::path folder = temp.path() / own_folder_name();
  planted.plant(folder, temp.path());
  EXPECT_EQ(instance_socket_path_in(kIdentifier, "", temp.path().string()), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Planted, RefusedFolder,
    testing::Values(PlantedFolder{"OwnedByAnotherUser", true,
                                  [](const fs::path& folder, const fs::path&) {
                                    fs::create_directory(folder);
                                    ::chmod(folder.c_str(), 0700);
                                    ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherUser), 0);
                                  }},
                    PlantedFolder{"WritableByEveryone", false,
                                  [](const fs::path& folder, const fs::path&) {
                                    fs::create_directory(folder);
                                    ::chmod(folder.c_str(), 0777);
                                  }},
                    PlantedFolder{"OpenToTheGroup", false,
                                  [](const fs::path& folder, const fs::path&) {
                                    fs::create_directory(folder);
                                    ::chmod(folder.c_str(), 0750);
                                  }},
                    PlantedFolder{"ALinkToAFolderOfOurs", false,
                                  [](const fs::path& folder, const fs::path& temp) {
                                    fs::create_directory(temp / "elsewhere");
                                    ::chmod((temp / "elsewhere").c_str(), 0700);
                                    fs::create_directory_symlink(temp / "elsewhere", folder);
                                  }},
                    PlantedFolder{"AFileInItsPlace", false,
                                  [](const fs::path& folder, const fs::path&) {
                                    std::ofstream(folder) << "";
                                  }}),
    vantrel::testing::CaseName());

}  // namespace
