#pragma once
// The application object behind webshell's AppHandle on Qt.

#include "webshell/qt/builder.hpp"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class QWebEngineProfile;

namespace webshell {

class ShellWindow;
class WindowHandle;
class QtTray;
class ShellCommands;
class Notifier;

class QtApp : public AppHandle {
 public:
  QtApp(Context context, std::shared_ptr<ManagedState> state, std::vector<std::string> plugins,
        WindowEventHandler window_handler, InvokeHandler invoke_handler, SetupHook setup);
  ~QtApp() override;

  std::shared_ptr<Window> window(std::string_view label) override;
  void emit(std::string_view event, const nlohmann::json& payload) override;
  std::string create_tray(TrayConfig config) override;
  std::shared_ptr<TrayIcon> tray_by_id(std::string_view id) override;
  void notify(std::string title, std::string body) override;
  void request_exit(int code) override;
  ManagedState& state() override { return *state_; }

  // Called by App::run once the event loop is about to run.
  void start(RunEventHandler on_run_event);
  // A second launch asked this instance to come forward.
  void reopen();
  // Once the event loop has ended: closes the gate to the Qt thread, then
  // deletes the windows and then the profile,
  // as the engine wants its pages gone before their profile.
  void close_windows_and_profile();

  // Sends an event to one window's page listeners only.
  void emit_to(std::string_view label, std::string_view event, const nlohmann::json& payload);
  // An admitted call: webshell's own keys (with ":") or the application's.
  void dispatch(InvokeCall&& call);

  const Context& context() const { return context_; }
  bool has_plugin(std::string_view name) const;
  bool quitting() const { return quitting_.load(); }
  // The application is ending: from now on a close request closes.
  void begin_quit() { quitting_.store(true); }
  void handle_window_event(Window& window, WindowEvent& event);
  QWebEngineProfile* profile() const { return profile_; }
  std::vector<std::shared_ptr<Window>> windows();
  ShellWindow* shell_window(std::string_view label);
  bool notifications_available() const;
  void set_single_instance(QObject* server) { instance_server_ = server; }
  void release_single_instance();

 private:
  void create_profile();
  void create_window(const WindowConfig& config);
  // The widgets of the windows that still have one.
  std::vector<ShellWindow*> shell_windows();

  Context context_;
  std::shared_ptr<ManagedState> state_;
  std::vector<std::string> plugins_;
  WindowEventHandler window_handler_;
  InvokeHandler invoke_handler_;
  SetupHook setup_;
  RunEventHandler on_run_event_;
  QWebEngineProfile* profile_ = nullptr;
  std::unique_ptr<ShellCommands> commands_;
  std::unique_ptr<Notifier> notifier_;
  std::atomic<bool> quitting_{false};
  QPointer<QObject> instance_server_;

  std::mutex mutex_;  // guards the two registries below
  std::map<std::string, std::shared_ptr<WindowHandle>, std::less<>> windows_;
  std::map<std::string, std::shared_ptr<QtTray>, std::less<>> trays_;
};

}  // namespace webshell
