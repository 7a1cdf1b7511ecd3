#include "runtime/main_thread.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace runtime {
namespace {
std::atomic<MainThread*> installed{nullptr};
}

void set_main_thread(MainThread* main) {
  installed.store(main);
}

MainThread& main_thread() {
  MainThread* main = installed.load();
  if (!main) {
    std::fputs("no main-thread dispatcher installed\n", stderr);
    std::abort();
  }
  return *main;
}

}  // namespace runtime
