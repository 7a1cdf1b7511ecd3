#pragma once
// The one application handle of the tests. It records what the code under
// test asks of it: window requests, emitted events, notifications, the
// status-bar icon and the exit request, each with the thread it came from.

#include "webshell/app_handle.hpp"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vantrel::testing {

// One recorded request, e.g. {"show"}, {"eval", script}, {"tooltip", text},
// {"emit", "vantrel://nav", "\"dashboard\""}.
struct Call {
  std::vector<std::string> words;
  std::thread::id thread;
};

class CallLog {
 public:
  void add(std::vector<std::string> words);
  std::vector<Call> calls() const;
  std::vector<std::vector<std::string>> words() const;
  // Waits until pred holds over the words, or the timeout passes; answers pred.
  bool wait_for(const std::function<bool(const std::vector<std::vector<std::string>>&)>& pred,
                std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
  void clear();
  // Also told of each request as it comes, before the next one is recorded:
  // for a process that ends in the middle of what it was asked.
  void on_add(std::function<void(const std::vector<std::string>&)> listener);

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<Call> calls_;
  std::function<void(const std::vector<std::string>&)> listener_;
};

class FakeWindow : public webshell::Window {
 public:
  FakeWindow(CallLog& log, bool visible) : log_(log), visible_(visible) {}
  std::string label() const override { return "main"; }
  void show() override { log_.add({"show"}); }
  void hide() override { log_.add({"hide"}); }
  void set_focus() override { log_.add({"focus"}); }
  bool is_visible() const override { return visible_; }
  void eval(std::string script) override { log_.add({"eval", std::move(script)}); }

 private:
  CallLog& log_;
  bool visible_;
};

class FakeTray : public webshell::TrayIcon {
 public:
  FakeTray(CallLog& log, webshell::TrayConfig config) : log_(log), config_(std::move(config)) {}
  std::string id() const override { return config_.id; }
  void set_tooltip(std::string tooltip) override { log_.add({"tooltip", std::move(tooltip)}); }
  void set_title(std::optional<std::string> title) override {
    log_.add({"title", title.value_or("<none>")});
  }
  void set_image(webshell::Image image) override;
  void set_template(bool is_template) override {
    log_.add({"template", is_template ? "true" : "false"});
  }
  const webshell::TrayConfig& config() const { return config_; }
  webshell::Image image() const;

 private:
  CallLog& log_;
  webshell::TrayConfig config_;
  mutable std::mutex mutex_;
  webshell::Image image_;
};

class FakeApp : public webshell::AppHandle {
 public:
  // A window "main" exists unless has_window is false.
  static std::shared_ptr<FakeApp> make(bool has_window = true, bool window_visible = false);

  std::shared_ptr<webshell::Window> window(std::string_view label) override;
  void emit(std::string_view event, const nlohmann::json& payload) override;
  std::string create_tray(webshell::TrayConfig config) override;
  std::shared_ptr<webshell::TrayIcon> tray_by_id(std::string_view id) override;
  void notify(std::string title, std::string body) override { log.add({"notify", title, body}); }
  void request_exit(int code) override { log.add({"exit", std::to_string(code)}); }
  webshell::ManagedState& state() override { return state_; }

  // The next create_tray answers this error instead of building the icon.
  std::string tray_error;
  std::shared_ptr<FakeTray> tray() const;
  CallLog log;

 private:
  std::shared_ptr<FakeWindow> window_;
  mutable std::mutex mutex_;
  std::shared_ptr<FakeTray> tray_;
  webshell::ManagedState state_;
};

}  // namespace vantrel::testing
