#include "runtime/heap_release.hpp"

#include "runtime/runtime.hpp"

#include <atomic>
#include <chrono>
#include <cstdlib>  // brings in the C library's own definitions, __GLIBC__ among them

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace runtime {
namespace {

using Clock = std::chrono::steady_clock;

// An ordinary reply or output stays below this and is never counted.
constexpr std::size_t kLargeBuffer = 64 * 1024;
// What must have been freed before handing it back is worth a walk over the heap.
constexpr std::size_t kBatch = 64 * 1024 * 1024;
// A burst's buffers go within moments of each other; one release after the
// last of them does for the whole burst.
constexpr auto kSettle = std::chrono::milliseconds(500);

std::atomic<std::size_t> freed_bytes{0};
std::atomic<bool> release_pending{false};
std::atomic<Clock::rep> last_large_free{0};

bool settled() {
  return Clock::now().time_since_epoch().count() - last_large_free.load() >=
         std::chrono::duration_cast<Clock::duration>(kSettle).count();
}

asio::awaitable<void> release_once_settled() {
  do {
    co_await sleep_for(kSettle);
  } while (!settled());
  freed_bytes = 0;
  release_pending = false;
  release_free_heap();
}

}  // namespace

// glibc keeps freed memory inside its arenas, and what is freed in the
// middle of an arena stays counted against the process until malloc_trim
// hands those pages back.
void release_free_heap() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

void note_freed(std::size_t bytes) {
  if (bytes < kLargeBuffer) return;
  last_large_free = Clock::now().time_since_epoch().count();
  if (freed_bytes.fetch_add(bytes) + bytes < kBatch) return;
  if (release_pending.exchange(true)) return;
  spawn(release_once_settled());
}

}  // namespace runtime
