#include "process_start.hpp"

#include <base/unique_fd.hpp>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace vantrel::shell {

void prepare_process() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1) {
      base::UniqueFd null_file{::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY)};
      if (null_file.fd == fd)
        null_file.release();  // open filled the gap itself: it stays as that stream
      else if (null_file.fd >= 0)
        ::dup2(null_file.fd, fd);
    }
  }
  ::signal(SIGPIPE, SIG_IGN);
#ifdef __APPLE__
  pthread_setname_np("main");
#else
  pthread_setname_np(pthread_self(), "main");
#endif
}

}  // namespace vantrel::shell
