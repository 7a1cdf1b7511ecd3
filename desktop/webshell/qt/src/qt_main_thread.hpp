#pragma once
#include "runtime/main_thread.hpp"

namespace webshell {

// Runs functions on the thread of the Qt application object.
class QtMainThread : public runtime::MainThread {
 public:
  void post(std::function<void()> fn) override;
  void run_and_wait(std::function<void()> fn) override;
};

}  // namespace webshell
