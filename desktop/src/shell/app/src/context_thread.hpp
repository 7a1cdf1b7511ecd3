#pragma once
#include "webshell/context.hpp"

namespace vantrel::shell {

inline constexpr std::size_t CONTEXT_THREAD_STACK = 8 * 1024 * 1024;

// Builds the application context on a thread of its own with an 8 MiB stack
// and waits for it; a failure to start that thread ends the process.
webshell::Context build_context_on_own_thread(webshell::EmbeddedAssets assets);

}  // namespace vantrel::shell
