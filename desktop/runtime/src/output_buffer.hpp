#pragma once
// The text a child prints, gathered in memory as it arrives. Small outputs
// grow as any string does; large ones (a script may print hundreds of
// megabytes) get buffers that the kernel backs with 2 MiB pages where it can,
// since faulting in fresh memory page by page costs more than the copying.

#include <cstddef>
#include <string>

namespace runtime::detail {

void append_output(std::string& into, const char* data, std::size_t size);

}  // namespace runtime::detail
