#include "../child_descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace runtime::detail {

// There is no pipe2 here: the ends are marked close-on-exec after they are
// made. A child spawned by another thread in between holds nothing of them
// even so, since every spawn closes what it does not name.
std::error_code make_pipe(int ends[2]) {
  if (::pipe(ends) != 0) return {errno, std::system_category()};
  for (int i = 0; i < 2; ++i) {
    if (::fcntl(ends[i], F_SETFD, FD_CLOEXEC) != 0) {
      const std::error_code failure{errno, std::system_category()};
      ::close(ends[0]);
      ::close(ends[1]);
      return failure;
    }
  }
  return {};
}

}  // namespace runtime::detail
