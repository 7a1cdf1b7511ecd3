#pragma once
// A stand-in for the GUI's main thread: one thread that runs what is handed
// to it, in order. Installed for the life of the test program.

#include "runtime/main_thread.hpp"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vantrel::testing {

class TestMainThread : public runtime::MainThread {
 public:
  // Installs the one instance on first use and answers it.
  static TestMainThread& install();

  void post(std::function<void()> fn) override;
  void run_and_wait(std::function<void()> fn) override;
  std::thread::id id() const { return id_; }
  // Waits until everything handed over so far has run.
  void drain();

 private:
  TestMainThread();
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::thread::id id_;
};

}  // namespace vantrel::testing
