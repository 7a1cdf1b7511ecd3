#pragma once
// The page of a webshell window: no new windows, nothing printed to the
// console, and the bridge wired into webshell's isolated world.

#include <QWebEnginePage>

namespace webshell {

class ShellPage : public QWebEnginePage {
  Q_OBJECT
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  QWebEnginePage* createWindow(WebWindowType type) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int line, const QString& source) override;
};

// The script world that holds the native transport, apart from page scripts.
inline constexpr unsigned kBridgeWorld = 7;

}  // namespace webshell
