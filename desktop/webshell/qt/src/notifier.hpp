#pragma once
// Desktop notifications through the freedesktop notification service on the
// session bus.

#include <string>

namespace webshell {

class Notifier {
 public:
  explicit Notifier(std::string app_name) : app_name_(std::move(app_name)) {}
  // Returns at once; the outcome is the service's business.
  void show(const std::string& title, const std::string& body) const;
  bool service_available() const;

 private:
  std::string app_name_;
};

}  // namespace webshell
