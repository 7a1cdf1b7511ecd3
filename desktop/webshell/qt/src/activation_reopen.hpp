#pragma once
// On macOS the user brings a running application forward through the Dock,
// which reaches Qt as an application activation; it becomes a Reopen event.
// Elsewhere a second launch does the same (see single_instance.hpp).

#include <QObject>

#include <functional>

namespace webshell {

class ActivationReopen : public QObject {
  Q_OBJECT
 public:
  ActivationReopen(std::function<void()> on_reopen, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> on_reopen_;
};

}  // namespace webshell
