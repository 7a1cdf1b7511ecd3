#pragma once
// Assembles an application on Qt: managed state, plugins, handlers and the
// compiled-in context; then runs the event loop on the main thread.

#include "webshell/app_events.hpp"
#include "webshell/app_handle.hpp"
#include "webshell/context.hpp"
#include "webshell/invoke.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace webshell {

using WindowEventHandler = std::function<void(Window& window, WindowEvent& event)>;
// Answers the empty text on success, otherwise the error.
using SetupHook = std::function<std::string(AppHandle& app)>;
using RunEventHandler = std::function<void(AppHandle& app, const RunEvent& event)>;

class QtApp;

class App {
 public:
  explicit App(std::shared_ptr<QtApp> impl);
  ~App();
  App(App&&) noexcept;
  // Runs the event loop until an exit is requested; answers the exit code.
  int run(RunEventHandler on_run_event);

 private:
  std::shared_ptr<QtApp> impl_;
};

class Builder {
 public:
  Builder(int& argc, char** argv);
  ~Builder();

  template <class T, class... Args>
  Builder& manage(Args&&... args) {
    state_->manage<T>(std::forward<Args>(args)...);
    return *this;
  }
  // One of "shell", "dialog", "notification", "process".
  Builder& plugin(std::string name);
  Builder& on_window_event(WindowEventHandler handler);
  Builder& invoke_handler(InvokeHandler handler);
  Builder& setup(SetupHook hook);
  // Chromium switches for the web engine, such as its process model.
  Builder& engine_switches(std::vector<std::string> switches);

  // Creates the event loop and prepares the application; no window exists
  // yet. Throws std::runtime_error when the application cannot be built.
  App build(Context context);

 private:
  int& argc_;
  char** argv_;
  std::shared_ptr<ManagedState> state_;
  std::vector<std::string> plugins_;
  WindowEventHandler window_handler_;
  InvokeHandler invoke_handler_;
  SetupHook setup_;
  std::vector<std::string> engine_switches_;
};

}  // namespace webshell
