#pragma once
// Sole owner of one file descriptor: closes it when it goes, moves, never
// copies. -1 owns nothing.

#include <unistd.h>

#include <utility>

namespace base {

struct UniqueFd {
  int fd = -1;

  UniqueFd() = default;
  explicit UniqueFd(int f) : fd(f) {}
  UniqueFd(UniqueFd&& o) noexcept : fd(std::exchange(o.fd, -1)) {}
  UniqueFd& operator=(UniqueFd&& o) noexcept {
    std::swap(fd, o.fd);
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() {
    if (fd >= 0) ::close(fd);
  }

  // Hands the descriptor on; this owns nothing afterwards.
  int release() { return std::exchange(fd, -1); }
};

}  // namespace base
