#pragma once
#include <cstdint>
#include <mutex>

namespace vantrel {

// The application's managed state, registered before anything else and found
// by its type for the life of the process.
struct AppState {
  std::mutex mutex;  // guards pending_count alone
  std::uint32_t pending_count = 0;
};

}  // namespace vantrel
