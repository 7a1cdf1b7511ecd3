#pragma once
// Hand-off to the application's main thread, where the GUI lives. The GUI
// layer installs the real dispatcher at start-up; code that runs without a
// GUI (tests, tools) may install its own.

#include <functional>

namespace runtime {

class MainThread {
 public:
  virtual ~MainThread() = default;
  // Queues fn to run on the main thread and returns at once.
  virtual void post(std::function<void()> fn) = 0;
  // Runs fn on the main thread and waits for it; runs it inline when called
  // on the main thread already.
  virtual void run_and_wait(std::function<void()> fn) = 0;
};

void set_main_thread(MainThread* main);
MainThread& main_thread();  // aborts when none was installed

}  // namespace runtime
