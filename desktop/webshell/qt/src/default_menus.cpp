#include "default_menus.hpp"

#include <QWebEngineView>
#include <QWidget>

namespace webshell {
namespace {

// The edit commands go to the window's page; a key press while the page has
// the focus reaches it as an edit shortcut before the menu sees it.
template <QWebEnginePage::WebAction action>
void edit(QWidget& window) {
  if (auto* view = window.findChild<QWebEngineView*>()) view->triggerPageAction(action);
}

void minimize(QWidget& window) {
  window.showMinimized();
}

// The close request of the window's close button, which the window's handler
// may turn into a hide.
void request_close(QWidget& window) {
  window.close();
}

DefaultMenuItem separator() {
  return {nullptr, {}, nullptr};
}

}  // namespace

const std::vector<DefaultMenu>& default_menus() {
  static const std::vector<DefaultMenu> menus = {
      {"Edit",
       {
           {"Undo", QKeySequence::Undo, &edit<QWebEnginePage::Undo>},
           {"Redo", QKeySequence::Redo, &edit<QWebEnginePage::Redo>},
           separator(),
           {"Cut", QKeySequence::Cut, &edit<QWebEnginePage::Cut>},
           {"Copy", QKeySequence::Copy, &edit<QWebEnginePage::Copy>},
           {"Paste", QKeySequence::Paste, &edit<QWebEnginePage::Paste>},
           {"Select All", QKeySequence::SelectAll, &edit<QWebEnginePage::SelectAll>},
       }},
      {"Window",
       {
           {"Minimize", QKeySequence(Qt::CTRL | Qt::Key_M), &minimize},
           {"Close", QKeySequence::Close, &request_close},
       }},
  };
  return menus;
}

}  // namespace webshell
