#pragma once
// A fresh folder under the system's temporary folder, removed with its
// content when the test ends.

#include <filesystem>
#include <string_view>

namespace vantrel::testing {

class TempFolder {
 public:
  // name_hint may hold blanks, quotes and other characters that must survive.
  explicit TempFolder(std::string_view name_hint = "daemon-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes content to path()/relative, creating the folders on the way.
  std::filesystem::path write(const std::filesystem::path& relative,
                              std::string_view content) const;
  std::filesystem::path make_dir(const std::filesystem::path& relative) const;

 private:
  std::filesystem::path path_;
};

// A whole file's bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

}  // namespace vantrel::testing
