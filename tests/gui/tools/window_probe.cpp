// The application's window and close handling on webshell, driven by lines
// on standard input, for what a test cannot ask of the window as a user:
//   quit          asks Qt to quit through QCoreApplication, as the
//                 application menu's Quit does
//   answer-quit   hands over a quit request as the system's quit message
//                 does, and prints "quit answered: accepted" (or "refused")
//   menu TITLE    picks the default menus' item TITLE for the window
//   state         prints "window: visible=0|1 minimized=0|1"
// A reopen (a second launch) prints "reopen: visible=0|1" and, when no
// window was in sight, shows the window as the application's handler does.

#include "default_menus.hpp"
#include "hide_on_close.hpp"
#include "shell/config/embedded_assets.hpp"
#include "system_quit.hpp"

#include "webshell/qt/builder.hpp"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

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
  context.assets = vantrel::shell::embedded_assets(vantrel::shell::PAGE_ASSETS(),
                                                   vantrel::shell::PAGE_SCRIPT_HASH);
  return context;
}

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// The one window; the probe makes no other.
QWidget* probe_window() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowTitle() == QStringLiteral("Vantrel")) return widget;
  }
  return nullptr;
}

void pick_menu_item(const std::string& title) {
  QWidget* window = probe_window();
  for (const auto& menu : webshell::default_menus()) {
    for (const auto& item : menu.items) {
      if (item.title != nullptr && title == item.title && window != nullptr) {
        item.act(*window);
        return;
      }
    }
  }
  say("no menu item " + title);
}

void run_command(const std::string& line) {
  if (line == "quit") {
    QCoreApplication::quit();
  } else if (line == "answer-quit") {
    say(std::string("quit answered: ") +
        (webshell::deliver_system_quit() ? "accepted" : "refused"));
  } else if (line.starts_with("menu ")) {
    pick_menu_item(line.substr(5));
  } else if (line == "state") {
    QWidget* window = probe_window();
    say(std::string("window: visible=") + (window && window->isVisible() ? "1" : "0") +
        " minimized=" + (window && window->isMinimized() ? "1" : "0"));
  }
}

void take_commands(QObject* parent) {
  auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, parent);
  QObject::connect(input, &QSocketNotifier::activated, parent, [input] {
    static std::string pending;
    char buffer[256];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      input->setEnabled(false);
      return;
    }
    pending.append(buffer, static_cast<std::size_t>(n));
    for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      run_command(line);
    }
  });
}

void on_run_event(webshell::AppHandle& app, const webshell::RunEvent& event) {
  if (event.kind == webshell::RunEvent::Kind::Ready) {
    say("ready");
    return;
  }
  say(std::string("reopen: visible=") + (event.has_visible_windows ? "1" : "0"));
  if (event.has_visible_windows) return;
  if (auto window = app.window("main")) {
    window->show();
    window->set_focus();
  }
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
  take_commands(QCoreApplication::instance());
  return app.run(&on_run_event);
}
