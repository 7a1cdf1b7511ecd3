#pragma once
// Giving freed heap memory back to the system. glibc keeps what the process
// frees inside its arenas, so a burst of large buffers leaves the process as
// large as at its peak until the free pages are handed back.

#include <cstddef>

namespace runtime {

// Hands the heap memory that the process has freed back to the system now.
void release_free_heap();

// Tells that a buffer of this many bytes has just been freed. Small ones
// cost a comparison and nothing else; once large ones add up to a batch, the
// freed heap goes back to the system shortly after the last of them, on the
// global run time.
void note_freed(std::size_t bytes);

}  // namespace runtime
