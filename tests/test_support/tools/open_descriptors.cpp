// Prints the descriptors this process was started with, one a line: the
// number and what it refers to ("0 null", "1 pipe", "7 socket"). Plain
// POSIX, so the same check runs where there is no /proc. With a file name,
// the lines go to that file (made after the look, and renamed into place
// once whole), for a child whose own standard output is not read.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Beyond the soft limit no descriptor can be open; a limit beyond this many
// is looked at only this far, which no test process comes near.
constexpr rlim_t kHighestLook = 1 << 16;

const char* kind_of(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return "unknown";
  if (S_ISFIFO(info.st_mode)) return "pipe";
  if (S_ISSOCK(info.st_mode)) return "socket";
  if (S_ISREG(info.st_mode)) return "file";
  if (S_ISDIR(info.st_mode)) return "folder";
  if (S_ISCHR(info.st_mode)) {
    struct stat null_device {};
    const bool is_null =
        ::stat("/dev/null", &null_device) == 0 && null_device.st_rdev == info.st_rdev;
    return is_null ? "null" : "device";
  }
  return "other";
}

std::string report() {
  rlimit limit{};
  rlim_t count = kHighestLook;
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    count = std::min(limit.rlim_cur, kHighestLook);
  std::string lines;
  for (int fd = 0; static_cast<rlim_t>(fd) < count; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1) continue;
    lines += std::to_string(fd) + " " + kind_of(fd) + "\n";
  }
  return lines;
}

bool write_all(std::FILE* out, const std::string& lines) {
  const bool written = std::fwrite(lines.data(), 1, lines.size(), out) == lines.size();
  return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string lines = report();
  if (argc < 2) return write_all(stdout, lines) ? 0 : 1;
  const std::string partial = std::string(argv[1]) + ".partial";
  std::FILE* out = std::fopen(partial.c_str(), "w");
  if (out == nullptr || !write_all(out, lines)) return 1;
  return std::rename(partial.c_str(), argv[1]) == 0 ? 0 : 1;
}
