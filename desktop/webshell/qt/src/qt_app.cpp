#include "qt_app.hpp"

#include "app_gate.hpp"
#include "asset_scheme.hpp"
#include "bridge.hpp"
#include "caller_origin.hpp"
#include "notifier.hpp"
#include "qt_tray.hpp"
#include "request_guard.hpp"
#include "shell_commands.hpp"
#include "shell_window.hpp"
#include "webshell/acl/refusal_texts.hpp"
#include "window_showing.hpp"

#include <QCoreApplication>
#include <QWebEngineProfile>

namespace webshell {

QtApp::QtApp(Context context, std::shared_ptr<ManagedState> state, std::vector<std::string> plugins,
             WindowEventHandler window_handler, InvokeHandler invoke_handler, SetupHook setup)
    : context_(std::move(context)),
      state_(std::move(state)),
      plugins_(std::move(plugins)),
      window_handler_(std::move(window_handler)),
      invoke_handler_(std::move(invoke_handler)),
      setup_(std::move(setup)),
      notifier_(std::make_unique<Notifier>(context_.product_name)) {}

QtApp::~QtApp() = default;

bool QtApp::has_plugin(std::string_view name) const {
  return std::find(plugins_.begin(), plugins_.end(), name) != plugins_.end();
}

void QtApp::create_profile() {
  // A named profile keeps its data on disk; the engine's default one does not.
  profile_ = new QWebEngineProfile(QStringLiteral("default"), QCoreApplication::instance());
  if (!context_.windows.empty() && !context_.windows.front().user_agent.empty()) {
    profile_->setHttpUserAgent(QString::fromStdString(context_.windows.front().user_agent));
  }
  profile_->setUrlRequestInterceptor(new RequestGuard(profile_));
  profile_->installUrlSchemeHandler(kAssetScheme, new AssetScheme(context_.assets, profile_));
}

void QtApp::create_window(const WindowConfig& config) {
  auto* widget = new ShellWindow(*this, config);
  auto handle = std::make_shared<WindowHandle>(config.label, QPointer<ShellWindow>(widget));
  widget->set_handle(handle);
  {
    std::lock_guard lock(mutex_);
    windows_[config.label] = handle;
  }
  if (config.visible) widget->show();
  if (config.focus) widget->activateWindow();
}

void QtApp::start(RunEventHandler on_run_event) {
  on_run_event_ = std::move(on_run_event);
  create_profile();
  commands_ = std::make_unique<ShellCommands>(*this);
  for (const auto& config : context_.windows) create_window(config);
  if (setup_) {
    if (std::string error = setup_(*this); !error.empty()) {
      throw std::runtime_error("Failed to setup app: " + error);
    }
  }
  if (on_run_event_) on_run_event_(*this, RunEvent{RunEvent::Kind::Ready, false});
}

void QtApp::reopen() {
  bool visible = false;
  for (auto* widget : shell_windows()) {
    if (in_sight(*widget)) visible = true;
  }
  if (on_run_event_) on_run_event_(*this, RunEvent{RunEvent::Kind::Reopen, visible});
}

void QtApp::close_windows_and_profile() {
  app_gate::close();
  for (auto* widget : shell_windows()) delete widget;
  delete profile_;
  profile_ = nullptr;
}

std::shared_ptr<Window> QtApp::window(std::string_view label) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Window>> QtApp::windows() {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<Window>> all;
  for (const auto& [label, window] : windows_) all.push_back(window);
  return all;
}

std::vector<ShellWindow*> QtApp::shell_windows() {
  std::lock_guard lock(mutex_);
  std::vector<ShellWindow*> widgets;
  for (const auto& [label, handle] : windows_) {
    if (auto* widget = handle->widget()) widgets.push_back(widget);
  }
  return widgets;
}

ShellWindow* QtApp::shell_window(std::string_view label) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second->widget();
}

void QtApp::emit(std::string_view event, const nlohmann::json& payload) {
  app_gate::queue_on_app([self = std::static_pointer_cast<QtApp>(shared_from_this()),
                          e = std::string(event), payload] {
    for (auto* widget : self->shell_windows()) widget->bridge().deliver(e, payload);
  });
}

void QtApp::emit_to(std::string_view label, std::string_view event, const nlohmann::json& payload) {
  if (ShellWindow* widget = shell_window(label))
    widget->bridge().deliver(std::string(event), payload);
}

void QtApp::dispatch(InvokeCall&& call) {
  const std::string command = call.command;
  Responder responder = call.responder;
  bool handled = command.find(':') != std::string::npos
                     ? commands_->run(call)
                     : (invoke_handler_ && invoke_handler_(std::move(call)));
  if (!handled) responder.reject(acl::not_found_text(command));
}

std::string QtApp::create_tray(TrayConfig config) {
  std::string id = config.id;
  auto* widgets = new TrayWidgets(std::move(config));
  widgets->setParent(QCoreApplication::instance());
  std::lock_guard lock(mutex_);
  trays_[id] = std::make_shared<QtTray>(id, QPointer<TrayWidgets>(widgets));
  return {};
}

std::shared_ptr<TrayIcon> QtApp::tray_by_id(std::string_view id) {
  std::lock_guard lock(mutex_);
  auto it = trays_.find(id);
  return it == trays_.end() ? nullptr : it->second;
}

void QtApp::notify(std::string title, std::string body) {
  app_gate::queue_on_app(
      [this, title = std::move(title), body = std::move(body)] { notifier_->show(title, body); });
}

bool QtApp::notifications_available() const {
  return notifier_->service_available();
}

void QtApp::request_exit(int code) {
  begin_quit();
  app_gate::queue_on_app([code] { QCoreApplication::exit(code); });
}

void QtApp::release_single_instance() {
  delete instance_server_.data();
}

void QtApp::handle_window_event(Window& window, WindowEvent& event) {
  if (window_handler_) window_handler_(window, event);
}

}  // namespace webshell
