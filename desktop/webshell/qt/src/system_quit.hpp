#pragma once
// A quit that comes from the system (the application menu's Quit, Cmd+Q, a
// logout or a restart, QCoreApplication::quit) reaches Qt as one Quit event
// to the application: Qt first asks every window to close and cancels the
// quit when one stays visible. A window's own close request only hides it,
// so the first quit would only hide the window and a logout would be
// cancelled; this watch lets the windows close once such a quit has begun.

#include <QObject>

#include <functional>

namespace webshell {

// Hands a quit request of the system to the application at once, the way Qt
// hands it the application menu's Quit: the windows close and the event loop
// ends. False when something kept the application running.
bool deliver_system_quit();

class SystemQuit : public QObject {
  Q_OBJECT
 public:
  SystemQuit(std::function<void()> on_quit, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> on_quit_;
};

}  // namespace webshell
