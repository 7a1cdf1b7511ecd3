#pragma once
// A status-bar icon with its menu, published to the desktop by Qt (as a
// StatusNotifierItem where the desktop has a watcher for them).

#include "webshell/tray.hpp"

#include <QObject>
#include <QPointer>

class QMenu;
class QSystemTrayIcon;

namespace webshell {

class TrayWidgets : public QObject {
  Q_OBJECT
 public:
  explicit TrayWidgets(TrayConfig config);
  ~TrayWidgets() override;
  QSystemTrayIcon& icon() { return *icon_; }

 private:
  void build_menu();
  TrayConfig config_;
  QSystemTrayIcon* icon_;
  QMenu* menu_;
};

class QtTray : public TrayIcon {
 public:
  QtTray(std::string id, QPointer<TrayWidgets> widgets)
      : id_(std::move(id)), widgets_(std::move(widgets)) {}
  std::string id() const override { return id_; }
  void set_tooltip(std::string tooltip) override;
  void set_title(std::optional<std::string> title) override;
  void set_image(Image image) override;
  void set_template(bool is_template) override;

 private:
  std::string id_;
  QPointer<TrayWidgets> widgets_;
};

}  // namespace webshell
