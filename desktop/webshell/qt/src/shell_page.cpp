#include "shell_page.hpp"

#include <cstdio>
#include <cstdlib>

namespace webshell {

QWebEnginePage* ShellPage::createWindow(WebWindowType) {
  // The application has one window; links that ask for another go to the
  // system's browser through the shell plugin's page script instead.
  return nullptr;
}

void ShellPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message,
                                         int line, const QString& source) {
  // The program writes nothing to its standard streams; a developer can see
  // page messages by setting WEBSHELL_CONSOLE=1.
  static const bool echo = std::getenv("WEBSHELL_CONSOLE") != nullptr;
  if (echo) {
    std::fprintf(stderr, "console: %s (%s:%d)\n", message.toUtf8().constData(),
                 source.toUtf8().constData(), line);
  }
}

}  // namespace webshell
