#pragma once
// Desktop notifications through the system's notification service: the
// freedesktop service on the session bus on Linux, the notification centre
// on macOS. Each system's side lives in its own folder (macos/, linux/).

#include <string>

namespace webshell {

class Notifier {
 public:
  explicit Notifier(std::string app_name);
  // Returns at once; the outcome is the service's business.
  void show(const std::string& title, const std::string& body) const;
  // Whether the service is there and lets this application show notifications.
  bool service_available() const;

 private:
  // The sender's name where the service asks for one; the notification
  // centre takes it from the bundle.
  [[maybe_unused]] std::string app_name_;
};

}  // namespace webshell
