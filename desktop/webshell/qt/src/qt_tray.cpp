#include "qt_tray.hpp"

#include "queued_call.hpp"
#include "tray_menu_click.hpp"

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace webshell {
namespace {

QIcon icon_of(const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() !=
          static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    return {};
  }
  QImage pixels(image.rgba.data(), image.width, image.height, image.width * 4,
                QImage::Format_RGBA8888);
  return QIcon(QPixmap::fromImage(pixels.copy()));
}

TrayEvent event_of(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::DoubleClick:
      return TrayEvent::DoubleClick;
    default:
      return TrayEvent::Click;
  }
}

}  // namespace

TrayWidgets::TrayWidgets(TrayConfig config)
    : config_(std::move(config)), icon_(new QSystemTrayIcon(this)), menu_(new QMenu()) {
  build_menu();
  icon_->setContextMenu(menu_);
  icon_->setIcon(icon_of(config_.image));
  icon_->setToolTip(QString::fromStdString(config_.tooltip));
  connect(
      icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        TrayEvent event = event_of(reason);
        if (config_.on_icon_event) config_.on_icon_event(event);
        if (event == TrayEvent::Click && config_.menu_on_left_click &&
            reason == QSystemTrayIcon::Trigger && !platform::system_opens_tray_menu_on_click()) {
          menu_->popup(QCursor::pos());
        }
      });
  icon_->show();
}

TrayWidgets::~TrayWidgets() {
  delete menu_;
}

void TrayWidgets::build_menu() {
  for (const auto& entry : config_.menu) {
    if (entry.kind == MenuEntry::Kind::Separator) {
      menu_->addSeparator();
      continue;
    }
    QAction* action = menu_->addAction(QString::fromStdString(entry.title));
    action->setObjectName(QString::fromStdString(entry.id));
    action->setEnabled(entry.enabled);
    if (entry.accelerator)
      action->setShortcut(QKeySequence(QString::fromStdString(*entry.accelerator)));
    connect(action, &QAction::triggered, this, [this, id = entry.id] {
      if (config_.on_menu_item) config_.on_menu_item(id);
    });
  }
}

void QtTray::set_tooltip(std::string tooltip) {
  queue_on(widgets_, [t = std::move(tooltip)](TrayWidgets& w) {
    w.icon().setToolTip(QString::fromStdString(t));
  });
}

void QtTray::set_title(std::optional<std::string>) {
  // Qt's status-bar icon has no text beside it on any system; the
  // application only ever clears the title, so nothing is lost.
}

void QtTray::set_image(Image image) {
  queue_on(widgets_,
           [image = std::move(image)](TrayWidgets& w) { w.icon().setIcon(icon_of(image)); });
}

void QtTray::set_template(bool) {
  // Qt's status-bar icon takes no template flag; the application's dots are
  // coloured images and are never marked as templates.
}

}  // namespace webshell
