#pragma once
// The application as its own code reaches it: windows, events, status-bar
// icons, notifications, managed state and the exit request. Implemented by
// webshell's Qt layer; tests implement it with fakes.

#include "webshell/tray.hpp"
#include "webshell/window.hpp"

#include <nlohmann/json.hpp>

#include <any>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace webshell {

// State registered once at start-up and found by its type for the life of
// the application.
class ManagedState {
 public:
  template <class T, class... Args>
  T& manage(Args&&... args) {
    auto value = std::make_shared<T>(std::forward<Args>(args)...);
    std::lock_guard lock(mutex_);
    items_[typeid(T)] = value;
    return *value;
  }
  template <class T>
  T* try_get() const {
    std::lock_guard lock(mutex_);
    auto it = items_.find(typeid(T));
    return it == items_.end() ? nullptr : std::static_pointer_cast<T>(it->second).get();
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> items_;
};

class AppHandle : public std::enable_shared_from_this<AppHandle> {
 public:
  virtual ~AppHandle() = default;

  // The window with this label, or null when there is none.
  virtual std::shared_ptr<Window> window(std::string_view label) = 0;
  // Sends an event to every webview's listeners and every native listener.
  virtual void emit(std::string_view event, const nlohmann::json& payload) = 0;
  // Builds a status-bar icon and keeps it registered under its id; answers
  // the error text when the icon cannot be made.
  virtual std::string create_tray(TrayConfig config) = 0;
  virtual std::shared_ptr<TrayIcon> tray_by_id(std::string_view id) = 0;
  // Asks the desktop's notification service to show a notification; returns
  // at once and reports nothing.
  virtual void notify(std::string title, std::string body) = 0;
  // Asks the event loop to end; the process exits with the code.
  virtual void request_exit(int code) = 0;
  virtual ManagedState& state() = 0;

  template <class T>
  T& state_of() {
    T* value = state().try_get<T>();
    if (!value) throw std::logic_error("managed state missing");
    return *value;
  }
};

}  // namespace webshell
