#include "polled_transfer.hpp"

#include "curl_library.hpp"

#include <asio/bind_executor.hpp>
#include <asio/co_spawn.hpp>
#include <asio/posix/stream_descriptor.hpp>
#include <asio/post.hpp>
#include <asio/redirect_error.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>
#include <asio/this_coro.hpp>
#include <asio/use_awaitable.hpp>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>
#include <unordered_map>

namespace vantrel::commands::download {
namespace {

using Strand = asio::strand<asio::any_io_executor>;
using Wait = asio::posix::descriptor_base::wait_type;

// The two ways a socket is waited on, as libcurl, poll() and the poller name them.
struct Direction {
  int wanted;  // CURL_POLL_IN or CURL_POLL_OUT
  int ready;   // CURL_CSELECT_IN or CURL_CSELECT_OUT
  short event;
  Wait wait;
};
constexpr std::array<Direction, 2> kDirections{{
    {CURL_POLL_IN, CURL_CSELECT_IN, POLLIN, Wait::wait_read},
    {CURL_POLL_OUT, CURL_CSELECT_OUT, POLLOUT, Wait::wait_write},
}};

// A socket that libcurl waits on. The poller owns a duplicate of it and
// closes only that: libcurl closes its own sockets itself, and a number it
// has closed may already name another download's socket, which the poller
// must never touch.
struct Watch {
  explicit Watch(const Strand& strand) : descriptor(strand) {}
  asio::posix::stream_descriptor descriptor;
  int wanted = 0;                    // CURL_POLL_IN and CURL_POLL_OUT bits
  std::array<bool, 2> waiting{};     // a readiness wait is with the poller
  std::array<bool, 2> run_queued{};  // a run for readiness seen at once is queued
};
using WatchPtr = std::shared_ptr<Watch>;

// The poller tells of changes of readiness only, while libcurl expects to
// hear of a socket for as long as it stays ready, as poll() would say: a
// socket that is ready already when its wait is queued is run at once.
bool ready_now(int descriptor, short event) {
  pollfd entry{descriptor, event, 0};
  return ::poll(&entry, 1, 0) > 0;
}

// Everything of one transfer runs on its strand: libcurl's callbacks come
// from inside the calls made there, and the handlers of the poller and the
// clock are bound to it, so no two of them ever run at once.
class PolledTransfer : public std::enable_shared_from_this<PolledTransfer> {
 public:
  explicit PolledTransfer(const Strand& strand) : strand_(strand), clock_(strand), done_(strand) {}

  asio::awaitable<base::Outcome<CURLcode>> run(CURL* easy) {
    const CurlLibrary& curl = opened_curl();
    multi_ = curl.multi_init();
    if (multi_ == nullptr) co_return CURLE_OUT_OF_MEMORY;
    curl.multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &PolledTransfer::on_socket);
    curl.multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl.multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &PolledTransfer::on_timer);
    curl.multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    if (curl.multi_add_handle(multi_, easy) == CURLM_OK) {
      asio::post(strand_, [self = shared_from_this()] { self->on_clock(); });
      done_.expires_at(asio::steady_timer::time_point::max());
      while (!end_) {
        asio::error_code woken;
        co_await done_.async_wait(asio::redirect_error(asio::use_awaitable, woken));
      }
      curl.multi_remove_handle(multi_, easy);
    } else {
      end_ = CURLE_OUT_OF_MEMORY;
    }
    // Closes the transfer's connections: none outlives the download.
    curl.multi_cleanup(multi_);
    multi_ = nullptr;
    stop_watching();
    co_return std::move(*end_);
  }

 private:
  static int on_socket(CURL*, curl_socket_t socket, int what, void* user, void*) {
    auto* self = static_cast<PolledTransfer*>(user);
    if (what == CURL_POLL_REMOVE) {
      self->forget(socket);
    } else if (!self->end_) {
      self->watch(socket, what);
    }
    return 0;
  }

  static int on_timer(CURLM*, long timeout_ms, void* user) {
    static_cast<PolledTransfer*>(user)->set_clock(timeout_ms);
    return 0;
  }

  void set_clock(long timeout_ms) {
    clock_.cancel();
    if (end_ || timeout_ms < 0) return;
    clock_.expires_after(std::chrono::milliseconds(timeout_ms));
    clock_.async_wait(
        asio::bind_executor(strand_, [self = shared_from_this()](asio::error_code ec) {
          if (!ec) self->on_clock();
        }));
  }

  void on_clock() {
    if (end_) return;
    int running = 0;
    opened_curl().multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
    collect_end();
  }

  void watch(curl_socket_t socket, int what) {
    auto found = watches_.find(socket);
    WatchPtr watch = found != watches_.end() ? found->second : duplicate(socket);
    if (!watch) return;
    watches_[socket] = watch;
    watch->wanted = what;
    for (std::size_t d = 0; d < kDirections.size(); ++d) arm(socket, watch, d);
  }

  WatchPtr duplicate(curl_socket_t socket) {
    auto watch = std::make_shared<Watch>(strand_);
    const int copy = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
    asio::error_code ec;
    if (copy < 0) {
      ec.assign(errno, asio::error::get_system_category());
    } else if (watch->descriptor.assign(copy, ec); ec) {
      ::close(copy);
    }
    if (!ec) return watch;
    finish(base::Fail{ec.message()});
    return nullptr;
  }

  void arm(curl_socket_t socket, const WatchPtr& watch, std::size_t d) {
    const Direction& direction = kDirections[d];
    if ((watch->wanted & direction.wanted) == 0) return;
    auto self = shared_from_this();
    if (!watch->waiting[d]) {
      watch->waiting[d] = true;
      watch->descriptor.async_wait(
          direction.wait,
          asio::bind_executor(strand_, [self, socket, watch, d](asio::error_code ec) {
            watch->waiting[d] = false;
            if (ec == asio::error::operation_aborted) return;
            self->act(socket, watch, d, ec ? CURL_CSELECT_ERR : kDirections[d].ready);
          }));
    }
    if (!watch->run_queued[d] && ready_now(watch->descriptor.native_handle(), direction.event)) {
      watch->run_queued[d] = true;
      asio::post(strand_, [self, socket, watch, d] {
        watch->run_queued[d] = false;
        self->act(socket, watch, d, kDirections[d].ready);
      });
    }
  }

  void act(curl_socket_t socket, const WatchPtr& watch, std::size_t d, int ready) {
    if (end_ || !is_current(socket, watch)) return;
    int running = 0;
    opened_curl().multi_socket_action(multi_, socket, ready, &running);
    collect_end();
    if (ready != CURL_CSELECT_ERR && !end_ && is_current(socket, watch)) arm(socket, watch, d);
  }

  bool is_current(curl_socket_t socket, const WatchPtr& watch) const {
    auto found = watches_.find(socket);
    return found != watches_.end() && found->second == watch;
  }

  void collect_end() {
    int left = 0;
    while (CURLMsg* message = opened_curl().multi_info_read(multi_, &left)) {
      if (message->msg == CURLMSG_DONE) finish(message->data.result);
    }
  }

  void finish(base::Outcome<CURLcode> end) {
    if (end_) return;
    end_ = std::move(end);
    done_.cancel();
  }

  void forget(curl_socket_t socket) {
    auto found = watches_.find(socket);
    if (found == watches_.end()) return;
    asio::error_code ignored;
    found->second->descriptor.close(ignored);
    watches_.erase(found);
  }

  void stop_watching() {
    clock_.cancel();
    for (auto& entry : watches_) {
      asio::error_code ignored;
      entry.second->descriptor.close(ignored);
    }
    watches_.clear();
  }

  Strand strand_;
  asio::steady_timer clock_;  // when libcurl next wants to run without a socket event
  asio::steady_timer done_;   // woken once the transfer has ended
  CURLM* multi_ = nullptr;
  std::unordered_map<curl_socket_t, WatchPtr> watches_;
  std::optional<base::Outcome<CURLcode>> end_;
};

asio::awaitable<base::Outcome<CURLcode>> run_on(Strand strand, CURL* easy) {
  auto transfer = std::make_shared<PolledTransfer>(strand);
  co_return co_await transfer->run(easy);
}

}  // namespace

asio::awaitable<base::Outcome<CURLcode>> perform_on_poller(CURL* easy) {
  Strand strand = asio::make_strand(co_await asio::this_coro::executor);
  co_return co_await asio::co_spawn(strand, run_on(strand, easy), asio::use_awaitable);
}

}  // namespace vantrel::commands::download
