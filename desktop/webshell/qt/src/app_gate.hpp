#pragma once
// Work handed to the Qt thread from other threads passes this gate. When the
// event loop has ended the gate is closed before the windows and the
// application object are deleted: from then on nothing is queued on them, and
// closing waits for a hand-over already under way, so none reaches an object
// being deleted.

#include <functional>
#include <shared_mutex>

namespace webshell::app_gate {

namespace detail {
std::shared_mutex& mutex();
bool& closed();
}  // namespace detail

// Runs the hand-over (which must only queue, never wait on the Qt thread)
// while the gate is open; skips it once the gate is closed.
template <class F>
void while_open(F&& hand_over) {
  std::shared_lock lock(detail::mutex());
  if (!detail::closed()) hand_over();
}

// Queues fn on the application object's thread while the gate is open.
void queue_on_app(std::function<void()> fn);

// On the Qt thread, once its event loop has ended.
void close();

}  // namespace webshell::app_gate
