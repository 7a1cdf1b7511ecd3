// Hand-overs to the Qt thread while the application ends: other threads keep
// posting and waiting while the loop stops, the gate closes and the
// application object is deleted. Nothing may run after the gate closed, no
// waiter may hang, and nothing may reach the deleted application.

#include "app_gate.hpp"
#include "qt_main_thread.hpp"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace webshell {
namespace {

TEST(AppGate, HandOversDuringTheEndNeitherRunLateNorHangNorReachTheDeletedApplication) {
  int argc = 1;
  char name[] = "app_gate_test";
  char* argv[] = {name, nullptr};
  auto* app = new QCoreApplication(argc, argv);
  QtMainThread main_thread;

  std::atomic<bool> gate_closed{false};
  std::atomic<bool> stop{false};
  std::atomic<int> ran_after_close{0};
  std::atomic<int> ran{0};
  auto count = [&] {
    ++ran;
    if (gate_closed) ++ran_after_close;
  };
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    workers.emplace_back([&] {
      while (!stop) main_thread.post(count);
    });
  }
  for (int i = 0; i < 2; ++i) {
    workers.emplace_back([&] {
      while (!stop) main_thread.run_and_wait(count);
    });
  }

  QTimer::singleShot(200, [] { QCoreApplication::quit(); });
  QCoreApplication::exec();
  app_gate::close();
  gate_closed = true;
  delete app;
  // The workers go on for a while against the deleted application.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  stop = true;
  for (auto& worker : workers) worker.join();

  EXPECT_GT(ran.load(), 0);
  EXPECT_EQ(ran_after_close.load(), 0);
}

}  // namespace
}  // namespace webshell
