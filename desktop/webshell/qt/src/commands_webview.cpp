#include "commands_webview.hpp"

#include "qt_app.hpp"
#include "screen_json.hpp"
#include "shell_page.hpp"
#include "shell_window.hpp"
#include "window_addressing.hpp"

#include <QWebEngineView>

#include <stdexcept>

namespace webshell {
namespace {

// Each window holds one webview, labelled like the window.
QWebEngineView& addressed_view(QtApp& app, const InvokeCall& call) {
  QWebEngineView* view = QWebEngineView::forPage(&addressed_widget(app, call).page());
  if (!view) throw std::runtime_error(call.command + ": the window shows no webview");
  return *view;
}

// Developer tools follow the kind of build: on in debug builds, off in
// release builds, where QTWEBENGINE_REMOTE_DEBUGGING still serves developers.
#ifdef NDEBUG
constexpr bool kDeveloperTools = false;
#else
constexpr bool kDeveloperTools = true;
#endif

const QString kDevToolsName = QStringLiteral("webshell-devtools");

void toggle_devtools(ShellWindow& window) {
  if (auto* tools = window.findChild<QWebEngineView*>(kDevToolsName, Qt::FindDirectChildrenOnly)) {
    window.page().setDevToolsPage(nullptr);
    tools->deleteLater();
    return;
  }
  auto* tools = new QWebEngineView(&window);
  tools->setObjectName(kDevToolsName);
  tools->setWindowFlag(Qt::Window);
  tools->setWindowTitle(window.windowTitle() + QStringLiteral(" — Developer Tools"));
  tools->resize(900, 600);
  window.page().setDevToolsPage(tools->page());
  tools->show();
}

}  // namespace

void add_webview_commands(ShellCommandTable& table) {
  table["webview:get_all"] = [](QtApp& app, InvokeCall& call) {
    auto webviews = Json::array();
    for (const auto& window : app.windows()) {
      webviews.push_back({{"label", window->label()}, {"windowLabel", window->label()}});
    }
    call.responder.resolve(webviews);
  };
  table["webview:position"] = [](QtApp& app, InvokeCall& call) {
    const QWebEngineView& view = addressed_view(app, call);
    call.responder.resolve(position_json(view.pos(), view.devicePixelRatioF()));
  };
  table["webview:size"] = [](QtApp& app, InvokeCall& call) {
    const QWebEngineView& view = addressed_view(app, call);
    call.responder.resolve(size_json(view.size(), view.devicePixelRatioF()));
  };
  table["webview:toggle_devtools"] = [](QtApp& app, InvokeCall& call) {
    if (!kDeveloperTools) {
      call.responder.reject(call.command + ": the developer tools are off in release builds");
      return;
    }
    toggle_devtools(addressed_widget(app, call));
    call.responder.resolve(nullptr);
  };
}

}  // namespace webshell
