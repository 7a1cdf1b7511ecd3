#include "default_menu_bar.hpp"

#include "default_menus.hpp"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace webshell::platform {

void add_default_menu_bar() {
  // Without a parent the menu bar is the one of every window, and of the
  // application while no window is in front; it lives as long as the process.
  auto* bar = new QMenuBar(nullptr);
  for (const DefaultMenu& entry : default_menus()) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(entry.title));
    for (const DefaultMenuItem& item : entry.items) {
      if (item.title == nullptr) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(QString::fromUtf8(item.title));
      action->setShortcut(item.shortcut);
      // Qt would move an item whose title looks like Quit or Preferences
      // into the application menu.
      action->setMenuRole(QAction::NoRole);
      QObject::connect(action, &QAction::triggered, action, [act = item.act] {
        if (QWidget* window = QApplication::activeWindow()) act(*window);
      });
    }
  }
}

}  // namespace webshell::platform
