#include "test_support/test_main_thread.hpp"

#include <future>

namespace vantrel::testing {

TestMainThread& TestMainThread::install() {
  // Never destroyed: detached tasks may still hand work over at exit.
  static TestMainThread* instance = [] {
    auto* main = new TestMainThread();
    runtime::set_main_thread(main);
    return main;
  }();
  return *instance;
}

TestMainThread::TestMainThread() {
  std::thread thread([this] { loop(); });
  id_ = thread.get_id();
  thread.detach();
}

void TestMainThread::post(std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(fn));
  }
  wake_.notify_one();
}

void TestMainThread::run_and_wait(std::function<void()> fn) {
  if (std::this_thread::get_id() == id()) return fn();
  std::promise<void> done;
  post([&] {
    fn();
    done.set_value();
  });
  done.get_future().wait();
}

void TestMainThread::drain() {
  run_and_wait([] {});
}

void TestMainThread::loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return !jobs_.empty(); });
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace vantrel::testing
