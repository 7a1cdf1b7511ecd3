#include "output_buffer.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace runtime::detail {
namespace {

// An output that outgrows this is taken to be large.
constexpr std::size_t kLargeFrom = std::size_t{4} << 20;
// A large output's buffer is never smaller than this. Buffers this size come
// straight from mmap, not from malloc's heaps, so the advice below leaves
// with the buffer when it is freed and never reaches memory malloc hands out
// later. Only the pages written to are resident.
constexpr std::size_t kLargeBuffer = std::size_t{64} << 20;

void advise_huge_pages([[maybe_unused]] const char* start, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
  // The advice takes whole pages: only those inside the buffer.
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
  const auto end = (reinterpret_cast<std::uintptr_t>(start) + size) / page * page;
  // madvise takes the rounded address back as a pointer.
  void* aligned = reinterpret_cast<void*>(first);  // NOLINT(performance-no-int-to-ptr)
  // Only advice: without huge pages the buffer works the same.
  if (end > first) ::madvise(aligned, end - first, MADV_HUGEPAGE);
#endif
}

// Doubles as a string would, but advises the new buffer before the old text
// is copied in, so the copy and the appends after it fault in huge pages.
void grow(std::string& into, std::size_t needed) {
  const std::size_t capacity = std::max({needed, 2 * into.capacity(), kLargeBuffer});
  std::string bigger;
  bigger.reserve(capacity);
  advise_huge_pages(bigger.data(), capacity);
  bigger.append(into);
  into.swap(bigger);
}

}  // namespace

void append_output(std::string& into, const char* data, std::size_t size) {
  const std::size_t needed = into.size() + size;
  if (needed > into.capacity() && needed >= kLargeFrom) grow(into, needed);
  into.append(data, size);
}

}  // namespace runtime::detail
