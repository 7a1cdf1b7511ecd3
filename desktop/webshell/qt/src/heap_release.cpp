#include "heap_release.hpp"

#include <cstdlib>  // brings in the C library's own definitions, __GLIBC__ among them

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace webshell {

// glibc keeps freed memory inside its arenas, and what the start-up and a
// page's frames freed in the middle of an arena stays counted against the
// process until malloc_trim hands those pages back.
void release_free_heap() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

}  // namespace webshell
