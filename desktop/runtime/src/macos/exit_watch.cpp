#include "../exit_watch.hpp"
#include "../child_descriptors.hpp"
#include "base/unique_fd.hpp"

#include <dispatch/dispatch.h>
#include <unistd.h>

#include <utility>

namespace runtime::detail {
namespace {

// The run time's poller cannot watch a kqueue descriptor here (it cannot be
// made non-blocking), so the system's dispatch queue watches the process and
// closes the write end of a pipe when it exits: the read end then polls
// readable, at its end of file.
struct ExitSource {
  dispatch_source_t source;
  base::UniqueFd write_end;
};

void on_exit(void* context) {
  dispatch_source_cancel(static_cast<ExitSource*>(context)->source);
}

void on_cancel(void* context) {
  auto* watched = static_cast<ExitSource*>(context);
  dispatch_release(watched->source);
  delete watched;  // closes the write end
}

}  // namespace

std::error_code open_exit_watch(pid_t pid, int& fd) {
  int ends[2];
  if (auto ec = make_pipe(ends)) return ec;
  base::UniqueFd read_end{ends[0]};
  base::UniqueFd write_end{ends[1]};
  dispatch_source_t source =
      dispatch_source_create(DISPATCH_SOURCE_TYPE_PROC, static_cast<uintptr_t>(pid),
                             DISPATCH_PROC_EXIT, dispatch_get_global_queue(QOS_CLASS_UTILITY, 0));
  if (source == nullptr) return std::make_error_code(std::errc::no_such_process);
  dispatch_set_context(source, new ExitSource{source, std::move(write_end)});
  dispatch_source_set_event_handler_f(source, on_exit);
  dispatch_source_set_cancel_handler_f(source, on_cancel);
  dispatch_resume(source);
  fd = read_end.release();
  return {};
}

}  // namespace runtime::detail
