// Reading a daemon's small file: its bytes when it is a regular file within
// the limit, the system's reason otherwise, and never a wait or a read of
// everything a corrupt file holds.

#include "test_support/case_name.hpp"
#include "test_support/temp_folder.hpp"

#include <base/small_file.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

namespace base {
namespace {

namespace fs = std::filesystem;
using vantrel::testing::TempFolder;

// A file of that many bytes whose blocks are never written: a test can make a
// large file without the disk or the time a real one takes.
void make_sparse(const fs::path& path, off_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

struct FileCase {
  const char* name;
  std::function<void(const fs::path&)> make;  // puts something at the path
  std::size_t limit;
  std::optional<std::size_t> size;  // the size read, or nullopt for a failure
  std::string error;
  friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
};

class SmallFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(SmallFile, ReadsARegularFileWithinTheLimitAndRefusesEverythingElse) {
  TempFolder folder{"small-file"};
  const fs::path path = folder.path() / "daemon.pid";
  GetParam().make(path);
  auto got = read_small_file(path, GetParam().limit);
  if (GetParam().size) {
    ASSERT_TRUE(got.ok()) << got.error();
    EXPECT_EQ(got.value().size(), *GetParam().size);
  } else {
    ASSERT_FALSE(got.ok()) << "read " << got.value().size() << " bytes";
    EXPECT_EQ(got.error(), GetParam().error);
  }
}

const auto text = [](std::string content) {
  return [content](const fs::path& p) { std::ofstream(p, std::ios::binary) << content; };
};
const auto sparse = [](off_t size) { return [size](const fs::path& p) { make_sparse(p, size); }; };

INSTANTIATE_TEST_SUITE_P(
    Table, SmallFile,
    ::testing::Values(
        FileCase{"short_text", text("4242\n"), SMALL_FILE_LIMIT, 5, ""},
        FileCase{"empty", text(""), SMALL_FILE_LIMIT, 0, ""},
        FileCase{"exactly_the_limit", sparse(SMALL_FILE_LIMIT), SMALL_FILE_LIMIT, SMALL_FILE_LIMIT,
                 ""},
        FileCase{"one_byte_past_the_limit", sparse(SMALL_FILE_LIMIT + 1), SMALL_FILE_LIMIT,
                 std::nullopt, "File too large"},
        FileCase{"half_a_gigabyte", sparse(off_t{512} << 20), SMALL_FILE_LIMIT, std::nullopt,
                 "File too large"},
        FileCase{"text_past_a_small_limit", text("12345"), 4, std::nullopt, "File too large"},
        FileCase{"missing", [](const fs::path&) {}, SMALL_FILE_LIMIT, std::nullopt,
                 "No such file or directory"},
        FileCase{"folder", [](const fs::path& p) { fs::create_directory(p); }, SMALL_FILE_LIMIT,
                 std::nullopt, "Is a directory"},
        FileCase{"fifo_without_a_writer",
                 [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                 SMALL_FILE_LIMIT, std::nullopt, "not a regular file"},
        FileCase{"link_to_a_device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                 SMALL_FILE_LIMIT, std::nullopt, "not a regular file"}),
    vantrel::testing::CaseName());

}  // namespace
}  // namespace base
