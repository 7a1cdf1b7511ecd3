#include "output_buffer.hpp"
#include "runtime/blocking.hpp"
#include "runtime/child_process.hpp"
#include "spawn.hpp"

#include <asio/co_spawn.hpp>
#include <asio/experimental/as_tuple.hpp>
#include <asio/experimental/awaitable_operators.hpp>
#include <asio/posix/stream_descriptor.hpp>
#include <asio/read.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/write.hpp>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace rt {
namespace {

using namespace std::chrono_literals;
using asio::experimental::awaitable_operators::operator&&;
constexpr auto use_tuple = asio::experimental::as_tuple(asio::use_awaitable);

// Once the child has ended, its output pipes may still be held open by a
// process it left running in the background; we stop reading after this.
constexpr auto kDrainAfterExit = 1s;

struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int f) : fd(f) {}
  Fd(Fd&& o) noexcept : fd(std::exchange(o.fd, -1)) {}
  Fd& operator=(Fd&& o) noexcept {
    std::swap(fd, o.fd);
    return *this;
  }
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

struct Pipes {
  Fd in_read, in_write, out_read, out_write, err_read, err_write;
};

std::error_code open_pipes(Pipes& p, bool with_input) {
  int ends[2];
  if (with_input) {
    if (auto ec = detail::make_pipe(ends)) return ec;
    p.in_read = Fd(ends[0]);
    p.in_write = Fd(ends[1]);
  } else {
    int null_fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null_fd < 0) return {errno, std::system_category()};
    p.in_read = Fd(null_fd);
  }
  if (auto ec = detail::make_pipe(ends)) return ec;
  p.out_read = Fd(ends[0]);
  p.out_write = Fd(ends[1]);
  if (auto ec = detail::make_pipe(ends)) return ec;
  p.err_read = Fd(ends[0]);
  p.err_write = Fd(ends[1]);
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
  p.in_read = Fd();
  p.out_write = Fd();
  p.err_write = Fd();
  return ec;
}

void drain_blocking(Fd& out, Fd& err, ExitOutput& result) {
  std::array<pollfd, 2> fds{{{out.fd, POLLIN, 0}, {err.fd, POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&result.out, &result.err};
  int open_count = 2;
  char buf[65536];
  while (open_count > 0) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        detail::append_output(*sinks[i], buf, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

asio::awaitable<void> read_to_end(asio::posix::stream_descriptor& from, std::string& into) {
  std::array<char, 65536> buf;
  for (;;) {
    auto [ec, n] = co_await from.async_read_some(asio::buffer(buf), use_tuple);
    detail::append_output(into, buf.data(), n);
    if (ec) co_return;  // end of stream, or closed at the drain deadline
  }
}

asio::awaitable<void> write_all(asio::posix::stream_descriptor& to, const std::string& input,
                                std::error_code& failure) {
  if (!input.empty()) {
    auto [ec, n] = co_await asio::async_write(to, asio::buffer(input), use_tuple);
    if (ec) failure = ec;
  }
  std::error_code ignored;
  to.close(ignored);
}

struct Live {
  asio::posix::stream_descriptor in, out, err;
  asio::steady_timer drain_deadline;
  bool io_done = false;
  explicit Live(const asio::any_io_executor& ex) : in(ex), out(ex), err(ex), drain_deadline(ex) {}
};

asio::awaitable<void> pump(Live& live, const std::optional<std::string>& input, RunResult& r) {
  static const std::string nothing;
  if (input) {
    co_await (write_all(live.in, *input, r.write_error) && read_to_end(live.out, r.output.out) &&
              read_to_end(live.err, r.output.err));
  } else {
    co_await (read_to_end(live.out, r.output.out) && read_to_end(live.err, r.output.err));
  }
  live.io_done = true;
  live.drain_deadline.cancel();
}

asio::awaitable<void> await_exit(Live& live, pid_t pid, RunResult& r) {
  r.output.exit_code = co_await on_blocking_pool([pid] { return detail::wait_exit_code(pid); });
  if (live.io_done) co_return;
  live.drain_deadline.expires_after(kDrainAfterExit);
  auto [ec] = co_await live.drain_deadline.async_wait(use_tuple);
  if (ec || live.io_done) co_return;
  // Closing, not cancelling: a read that has completed but whose reader has
  // not run yet cannot be cancelled, and that reader would start another read
  // and follow the stream to its end. On a closed descriptor it stops.
  std::error_code ignored;
  live.in.close(ignored);
  live.out.close(ignored);
  live.err.close(ignored);
}

asio::awaitable<RunResult> run_on_strand(Command cmd, std::optional<std::string> input) {
  RunResult r;
  Pipes p;
  if ((r.spawn_error = open_pipes(p, input.has_value()))) co_return r;
  widen_output_pipes(p);
  pid_t pid = 0;
  if ((r.spawn_error = start(cmd, p, pid))) co_return r;

  Live live(co_await asio::this_coro::executor);
  if (input) live.in.assign(p.in_write.release());
  live.out.assign(p.out_read.release());
  live.err.assign(p.err_read.release());
  co_await (pump(live, input, r) && await_exit(live, pid, r));
  co_return r;
}

struct BlockingChild {
  RunResult result;
  Pipes pipes;
  pid_t pid = 0;
};

void start_blocking(const Command& cmd, BlockingChild& child) {
  if ((child.result.spawn_error = open_pipes(child.pipes, false))) return;
  child.result.spawn_error = start(cmd, child.pipes, child.pid);
}

void finish_blocking(BlockingChild& child) {
  if (child.result.spawn_error) return;
  drain_blocking(child.pipes.out_read, child.pipes.err_read, child.result.output);
  child.result.output.exit_code = detail::wait_exit_code(child.pid);
}

}  // namespace

RunResult run_blocking(const Command& cmd) {
  BlockingChild child;
  start_blocking(cmd, child);
  finish_blocking(child);
  return std::move(child.result);
}

asio::awaitable<RunResult> run(Command cmd, std::optional<std::string> input) {
  // One strand serialises the writer, both readers and the exit watcher.
  auto strand = asio::make_strand(co_await asio::this_coro::executor);
  co_return co_await asio::co_spawn(strand, run_on_strand(std::move(cmd), std::move(input)),
                                    asio::use_awaitable);
}

}  // namespace rt
