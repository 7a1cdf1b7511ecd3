#include "test_support/fake_app.hpp"

namespace vantrel::testing {

void CallLog::add(std::vector<std::string> words) {
  {
    std::lock_guard lock(mutex_);
    if (listener_) listener_(words);
    calls_.push_back({std::move(words), std::this_thread::get_id()});
  }
  changed_.notify_all();
}

std::vector<Call> CallLog::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<std::vector<std::string>> CallLog::words() const {
  std::vector<std::vector<std::string>> out;
  for (const auto& call : calls()) out.push_back(call.words);
  return out;
}

bool CallLog::wait_for(
    const std::function<bool(const std::vector<std::vector<std::string>>&)>& pred,
    std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] {
    std::vector<std::vector<std::string>> words;
    for (const auto& call : calls_) words.push_back(call.words);
    return pred(words);
  });
}

void CallLog::clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

void CallLog::on_add(std::function<void(const std::vector<std::string>&)> listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void FakeTray::set_image(webshell::Image image) {
  {
    std::lock_guard lock(mutex_);
    image_ = image;
  }
  log_.add({"image", std::to_string(image.width) + "x" + std::to_string(image.height)});
}

webshell::Image FakeTray::image() const {
  std::lock_guard lock(mutex_);
  return image_;
}

std::shared_ptr<FakeApp> FakeApp::make(bool has_window, bool window_visible) {
  auto app = std::make_shared<FakeApp>();
  if (has_window) app->window_ = std::make_shared<FakeWindow>(app->log, window_visible);
  return app;
}

std::shared_ptr<webshell::Window> FakeApp::window(std::string_view label) {
  return label == "main" ? window_ : nullptr;
}

void FakeApp::emit(std::string_view event, const nlohmann::json& payload) {
  log.add({"emit", std::string(event), payload.dump()});
}

std::string FakeApp::create_tray(webshell::TrayConfig config) {
  log.add({"create_tray", config.id});
  if (!tray_error.empty()) return tray_error;
  std::lock_guard lock(mutex_);
  tray_ = std::make_shared<FakeTray>(log, std::move(config));
  return {};
}

std::shared_ptr<webshell::TrayIcon> FakeApp::tray_by_id(std::string_view id) {
  std::lock_guard lock(mutex_);
  return tray_ && tray_->id() == id ? tray_ : nullptr;
}

std::shared_ptr<FakeTray> FakeApp::tray() const {
  std::lock_guard lock(mutex_);
  return tray_;
}

}  // namespace vantrel::testing
