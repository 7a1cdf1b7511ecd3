// The application's window and close handling on webshell, with one thing
// more: a line "quit" on standard input asks Qt to quit the way the system
// does (the application menu's Quit, a logout), through QCoreApplication.

#include "hide_on_close.hpp"

#include "webshell/qt/builder.hpp"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

webshell::Context probe_context() {
  webshell::Context context;
  context.product_name = "Vantrel";
  context.version = "0.1.0";
  context.identifier = "com.vantrel.desktop";
  webshell::WindowConfig window;
  window.label = "main";
  window.page = "index.html";
  window.title = "Vantrel";
  context.windows.push_back(window);
  return context;
}

void quit_on_request(QObject* parent) {
  auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, parent);
  QObject::connect(input, &QSocketNotifier::activated, parent, [input] {
    char buffer[64];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      input->setEnabled(false);
      return;
    }
    if (std::string(buffer, static_cast<std::size_t>(n)).find("quit") != std::string::npos) {
      QCoreApplication::quit();
    }
  });
}

// The names of the threads still running while the process exits, on
// standard error; registered first, this runs after every other exit handler.
void report_threads_at_exit() {
  std::string names;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    names += (names.empty() ? "" : ",") + name;
  }
  std::fprintf(stderr, "threads at exit: %s\n", names.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::atexit(&report_threads_at_exit);
  webshell::Builder builder(argc, argv);
  builder.on_window_event(&vantrel::shell::hide_on_close);
  webshell::App app = builder.build(probe_context());
  quit_on_request(QCoreApplication::instance());
  return app.run([](webshell::AppHandle&, const webshell::RunEvent& event) {
    if (event.kind == webshell::RunEvent::Kind::Ready) {
      std::puts("ready");
      std::fflush(stdout);
    }
  });
}
