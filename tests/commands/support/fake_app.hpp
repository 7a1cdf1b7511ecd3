#pragma once
// An application handle for tests: one optional window "main", managed
// state with AppState, and a record of what commands asked of the shell.

#include <core/app_state.hpp>
#include <webshell/app_handle.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::commands::testing {

struct ShellRecord {
  std::mutex mutex;
  std::vector<std::string> events;  // "hide main", "exit 0", "notify {title}|{body}"
  std::function<void(const std::string&)> on_event;  // also told of each event as it comes
  void add(std::string event) {
    std::lock_guard lock(mutex);
    if (on_event) on_event(event);
    events.push_back(std::move(event));
  }
  std::vector<std::string> all() {
    std::lock_guard lock(mutex);
    return events;
  }
};

class FakeWindow : public webshell::Window {
 public:
  explicit FakeWindow(std::shared_ptr<ShellRecord> record) : record_(std::move(record)) {}
  std::string label() const override { return "main"; }
  void show() override { record_->add("show main"); }
  void hide() override { record_->add("hide main"); }
  void set_focus() override {}
  bool is_visible() const override { return true; }
  void eval(std::string) override {}

 private:
  std::shared_ptr<ShellRecord> record_;
};

class FakeApp : public webshell::AppHandle {
 public:
  explicit FakeApp(bool with_window = true) {
    if (with_window) window_ = std::make_shared<FakeWindow>(record);
    state_.manage<AppState>();
  }
  std::shared_ptr<webshell::Window> window(std::string_view label) override {
    return label == "main" ? window_ : nullptr;
  }
  void emit(std::string_view, const nlohmann::json&) override {}
  std::string create_tray(webshell::TrayConfig) override { return {}; }
  std::shared_ptr<webshell::TrayIcon> tray_by_id(std::string_view) override { return nullptr; }
  void notify(std::string title, std::string body) override {
    record->add("notify " + title + "|" + body);
  }
  void request_exit(int code) override { record->add("exit " + std::to_string(code)); }
  webshell::ManagedState& state() override { return state_; }

  std::shared_ptr<ShellRecord> record = std::make_shared<ShellRecord>();

 private:
  std::shared_ptr<webshell::Window> window_;
  webshell::ManagedState state_;
};

}  // namespace vantrel::commands::testing
