// The search path a user's script gets: fixed tool folders and the user's
// Node.js installs, found in a fake home folder.

#include "test_support/temp_folder.hpp"

#include <commands/script_paths.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace vantrel::commands {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using Paths = std::vector<std::string>;

class ScriptPaths : public ::testing::Test {
 protected:
  void add_node(const std::string& bin_dir) const { home.write(bin_dir + "/node", "#!/bin/sh\n"); }
  std::string at(const std::string& relative) const { return (home.path() / relative).string(); }

  TempFolder home{"script-paths home"};
};

TEST_F(ScriptPaths, NvmTakesTheGreatestVersionFolderInByteOrderThatHoldsNode) {
  for (const char* version : {"v18.19.0", "v20.11.1", "v9.11.2"})
    add_node(std::string(".nvm/versions/node/") + version + "/bin");
  home.make_dir(".nvm/versions/node/v95.0.0/bin");  // no node in it
  fs::create_directory_symlink(home.path() / ".nvm/versions/node/v18.19.0",
                               home.path() / ".nvm/versions/node/v99.0.0");
  home.write(".nvm/versions/node/v98-file", "not a folder");

  EXPECT_EQ(nvm_bin_dir(home.path()), at(".nvm/versions/node/v9.11.2/bin"));
  auto found = find_node_bin_dirs(home.path() / ".nvm/versions/node");
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<fs::path>{home.path() / ".nvm/versions/node/v18.19.0/bin",
                                          home.path() / ".nvm/versions/node/v20.11.1/bin",
                                          home.path() / ".nvm/versions/node/v9.11.2/bin"}));
}

TEST_F(ScriptPaths, NoNvmFolderOrNoQualifyingVersionGivesNone) {
  EXPECT_EQ(nvm_bin_dir(home.path()), std::nullopt);
  home.make_dir(".nvm/versions/node/v20/bin");
  EXPECT_EQ(nvm_bin_dir(home.path()), std::nullopt);
}

TEST_F(ScriptPaths, FixedFoldersAreAddedUnlessPathHasThemExactly) {
  const std::pair<const char*, Paths> cases[] = {
      {"/usr/local/bin:/opt/homebrew/bin:/usr/bin", {}},
      {"/usr/bin:/opt/homebrew/bin", {"/usr/local/bin"}},
      {"/usr/local/bin/:/usr/bin", {"/usr/local/bin", "/opt/homebrew/bin"}},
      {"", {"/usr/local/bin", "/opt/homebrew/bin"}},
  };
  for (const auto& [path, extras] : cases) {
    EXPECT_EQ(script_path_extras(path, home.path()), extras) << path;
    EXPECT_EQ(script_path_extras(path, std::nullopt), extras) << path;
  }
}

TEST_F(ScriptPaths, NodeFoldersOfTheHomeComeAfterTheFixedOnesInTheirOrder) {
  add_node(".nvm/versions/node/v20/bin");
  add_node(".volta/bin");
  add_node(".local/bin");
  add_node("n/bin");
  const std::string path = "/usr/local/bin:" + at(".local/bin") + ":/usr/bin";
  EXPECT_EQ(script_path_extras(path, home.path()),
            (Paths{"/opt/homebrew/bin", at(".nvm/versions/node/v20/bin"), at(".volta/bin"),
                   at(".local/bin"), at("n/bin")}));
  EXPECT_EQ(script_path_extras(path, std::nullopt), Paths{"/opt/homebrew/bin"});
}

TEST_F(ScriptPaths, NodeCountsWhenItExistsThroughLinksButNotAsADanglingLink) {
  home.make_dir(".volta/bin/node");
  home.make_dir("n/bin");
  fs::create_symlink(home.path() / "missing-node", home.path() / "n/bin/node");
  home.make_dir(".local/bin");
  fs::create_symlink(home.path() / ".volta/bin/node", home.path() / ".local/bin/node");
  EXPECT_EQ(script_path_extras("/usr/local/bin:/opt/homebrew/bin", home.path()),
            (Paths{at(".volta/bin"), at(".local/bin")}));
}

TEST(ExtendedPath, ExtrasGoInFrontOfTheCurrentPath) {
  EXPECT_EQ(extended_path({"/a", "/b"}, "/usr/bin"), "/a:/b:/usr/bin");
  EXPECT_EQ(extended_path({"/a", "/b"}, ""), "/a:/b:");
}

}  // namespace
}  // namespace vantrel::commands
