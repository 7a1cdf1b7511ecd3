#pragma once

namespace webshell {

// Hands the heap memory that the process has freed back to the system.
void release_free_heap();

}  // namespace webshell
