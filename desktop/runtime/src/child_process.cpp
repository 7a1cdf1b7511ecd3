#include "runtime/child_process.hpp"

#include "base/unique_fd.hpp"
#include "child_descriptors.hpp"
#include "exit_watch.hpp"
#include "output_buffer.hpp"
#include "runtime/descriptor_io.hpp"
#include "spawn.hpp"

#include <asio/co_spawn.hpp>
#include <asio/experimental/awaitable_operators.hpp>
#include <asio/posix/stream_descriptor.hpp>
#include <asio/read.hpp>
#include <asio/strand.hpp>
#include <asio/use_awaitable.hpp>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <tuple>

namespace runtime {
namespace {

// Used by the `co_await (a && b)` lines, which clang-tidy does not count as uses.
using asio::experimental::awaitable_operators::operator&&;  // NOLINT(misc-unused-using-decls)

struct Pipes {
  base::UniqueFd in_read, in_write, out_read, out_write, err_read, err_write;
};

// Standard input is a pipe for input to write, the null device, or (left
// closed here) the application's own.
enum class ChildInput { pipe, null_device, ours };

std::error_code open_null_device(base::UniqueFd& fd, int mode) {
  fd = base::UniqueFd(::open("/dev/null", mode | O_CLOEXEC));
  if (fd.fd < 0) return {errno, std::system_category()};
  return {};
}

std::error_code open_pipes(Pipes& p, ChildInput input, Output output = Output::captured) {
  int ends[2];
  if (input == ChildInput::pipe) {
    if (auto ec = detail::make_pipe(ends)) return ec;
    p.in_read = base::UniqueFd(ends[0]);
    p.in_write = base::UniqueFd(ends[1]);
  } else if (input == ChildInput::null_device) {
    if (auto ec = open_null_device(p.in_read, O_RDONLY)) return ec;
  }
  if (output == Output::null_device) {
    if (auto ec = open_null_device(p.out_write, O_WRONLY)) return ec;
    return open_null_device(p.err_write, O_WRONLY);
  }
  if (auto ec = detail::make_pipe(ends)) return ec;
  p.out_read = base::UniqueFd(ends[0]);
  p.out_write = base::UniqueFd(ends[1]);
  if (auto ec = detail::make_pipe(ends)) return ec;
  p.err_read = base::UniqueFd(ends[0]);
  p.err_write = base::UniqueFd(ends[1]);
  return {};
}

// A task reads its child's output only when the run time wakes it, and every
// wake-up is costly: a roomier pipe lets a child that prints a lot write on
// while the task waits for a worker. A system that refuses keeps the default
// size. Blocking runs serve short status commands and keep the default.
void widen_output_pipes([[maybe_unused]] const Pipes& p) {
#ifdef F_SETPIPE_SZ
  constexpr int kOutputPipeBytes = 1 << 20;
  ::fcntl(p.out_read.fd, F_SETPIPE_SZ, kOutputPipeBytes);
  ::fcntl(p.err_read.fd, F_SETPIPE_SZ, kOutputPipeBytes);
#endif
}

// Starts the child on the pipes and closes the child's ends in this process.
std::error_code start(const Command& cmd, Pipes& p, pid_t& pid) {
  auto ec = detail::spawn_child(cmd, {p.in_read.fd, p.out_write.fd, p.err_write.fd}, pid);
  p.in_read = base::UniqueFd();
  p.out_write = base::UniqueFd();
  p.err_write = base::UniqueFd();
  return ec;
}

std::error_code last_error() {
  return {errno, std::system_category()};
}

// Reads both pipes to their ends; a failure stops the reading and is told.
std::error_code drain_blocking(base::UniqueFd& out, base::UniqueFd& err, ExitOutput& result) {
  std::array<pollfd, 2> fds{{{out.fd, POLLIN, 0}, {err.fd, POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&result.out, &result.err};
  int open_count = 2;
  char buf[65536];
  while (open_count > 0) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        detail::append_output(*sinks[i], buf, static_cast<std::size_t>(n));
      } else if (n == 0) {
        fds[i].fd = -1;
        --open_count;
      } else if (errno != EINTR) {
        return last_error();
      }
    }
  }
  return {};
}

void note_failure(std::error_code& failure, const std::error_code& ec) {
  if (!failure) failure = ec;
}

// To the end of the stream, however long a process the child left behind
// keeps it open: closing it early would kill that process with SIGPIPE.
asio::awaitable<void> read_to_end(asio::posix::stream_descriptor& from, std::string& into,
                                  std::error_code& failure) {
  std::array<char, 65536> buf;
  for (;;) {
    auto [ec, n] = co_await from.async_read_some(asio::buffer(buf), use_tuple);
    detail::append_output(into, buf.data(), n);
    if (ec == asio::error::eof) co_return;
    if (ec) co_return note_failure(failure, ec);
  }
}

// The child's whole input, then the end of its standard input.
asio::awaitable<void> feed_input(asio::posix::stream_descriptor& to, const std::string& input,
                                 std::error_code& failure) {
  if (auto ec = co_await write_all(to, asio::buffer(input))) failure = ec;
  std::error_code ignored;
  to.close(ignored);
}

struct Live {
  asio::posix::stream_descriptor in, out, err, exit_watch;
  std::error_code watch_error;
  explicit Live(const asio::any_io_executor& ex) : in(ex), out(ex), err(ex), exit_watch(ex) {}
};

asio::awaitable<void> pump(Live& live, const std::optional<std::string>& input, RunResult& r) {
  if (input) {
    co_await (feed_input(live.in, *input, r.write_error) &&
              read_to_end(live.out, r.output.out, r.wait_error) &&
              read_to_end(live.err, r.output.err, r.wait_error));
  } else {
    co_await (read_to_end(live.out, r.output.out, r.wait_error) &&
              read_to_end(live.err, r.output.err, r.wait_error));
  }
}

// Each look reaps only this child, so other waiters' children are never
// taken. Looking before each wait also covers a child that ended before its
// watch was set up.
asio::awaitable<void> await_exit(Live& live, pid_t pid, RunResult& r) {
  for (;;) {
    const auto reaped = detail::reap_if_ended(pid);
    if (reaped.failure) co_return note_failure(r.wait_error, reaped.failure);
    if (reaped.ended) {
      r.output.exit_code = reaped.exit_code;
      co_return;
    }
    std::error_code ec = live.watch_error;
    if (!ec)
      std::tie(ec) =
          co_await live.exit_watch.async_wait(asio::posix::stream_descriptor::wait_read, use_tuple);
    if (ec) {
      // Nobody can await this child's end any more; it is still reaped.
      detail::reap_in_background(pid);
      co_return note_failure(r.wait_error, ec);
    }
  }
}

void watch_exit(Live& live, pid_t pid) {
  int fd = -1;
  live.watch_error = detail::open_exit_watch(pid, fd);
  if (!live.watch_error) live.exit_watch.assign(fd);
}

asio::awaitable<RunResult> run_on_strand(Command cmd, std::optional<std::string> input) {
  RunResult r;
  Pipes p;
  if ((r.spawn_error = open_pipes(p, input ? ChildInput::pipe : ChildInput::ours))) co_return r;
  widen_output_pipes(p);
  pid_t pid = 0;
  if ((r.spawn_error = start(cmd, p, pid))) co_return r;

  Live live(co_await asio::this_coro::executor);
  watch_exit(live, pid);
  if (input) live.in.assign(p.in_write.release());
  live.out.assign(p.out_read.release());
  live.err.assign(p.err_read.release());
  co_await (pump(live, input, r) && await_exit(live, pid, r));
  if (r.wait_error) r.output.exit_code = -1;
  co_return r;
}

struct BlockingChild {
  RunResult result;
  Pipes pipes;
  Output output = Output::captured;
  pid_t pid = 0;
};

void start_blocking(const Command& cmd, Input input, BlockingChild& child) {
  const auto stdin_from = input == Input::ours ? ChildInput::ours : ChildInput::null_device;
  if ((child.result.spawn_error = open_pipes(child.pipes, stdin_from, child.output))) return;
  child.result.spawn_error = start(cmd, child.pipes, child.pid);
}

void finish_blocking(BlockingChild& child) {
  if (child.result.spawn_error) return;
  auto& r = child.result;
  if (child.output == Output::captured)
    r.wait_error = drain_blocking(child.pipes.out_read, child.pipes.err_read, r.output);
  // Closed before the wait: a child that still writes gets a broken pipe
  // instead of waiting on a reader that has stopped.
  child.pipes = Pipes();
  std::error_code wait_failure;
  r.output.exit_code = detail::wait_exit_code(child.pid, wait_failure);
  note_failure(r.wait_error, wait_failure);
  if (r.wait_error) r.output.exit_code = -1;
}

}  // namespace

RunResult run_blocking(const Command& cmd, Input input, Output output) {
  BlockingChild child;
  child.output = output;
  start_blocking(cmd, input, child);
  finish_blocking(child);
  return std::move(child.result);
}

asio::awaitable<RunResult> run(Command cmd, std::optional<std::string> input) {
  // One strand serialises the writer, both readers and the exit watcher.
  auto strand = asio::make_strand(co_await asio::this_coro::executor);
  co_return co_await asio::co_spawn(strand, run_on_strand(std::move(cmd), std::move(input)),
                                    asio::use_awaitable);
}

}  // namespace runtime
