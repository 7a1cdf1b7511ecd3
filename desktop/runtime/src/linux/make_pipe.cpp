#include "../child_descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace runtime::detail {

// Both ends are close-on-exec from the start.
std::error_code make_pipe(int ends[2]) {
  if (::pipe2(ends, O_CLOEXEC) != 0) return {errno, std::system_category()};
  return {};
}

}  // namespace runtime::detail
