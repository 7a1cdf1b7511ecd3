#pragma once
// The menus a Mac application keeps beside its application menu: Edit, and
// Window with Minimize and Close. Each item acts on the window in front; the
// macOS side puts them into the menu bar (see default_menu_bar.hpp).

#include <QKeySequence>

#include <vector>

class QWidget;

namespace webshell {

struct DefaultMenuItem {
  const char* title;  // nullptr: a separator
  QKeySequence shortcut;
  void (*act)(QWidget& window);
};

struct DefaultMenu {
  const char* title;
  std::vector<DefaultMenuItem> items;
};

const std::vector<DefaultMenu>& default_menus();

}  // namespace webshell
