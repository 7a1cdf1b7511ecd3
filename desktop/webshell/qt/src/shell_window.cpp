#include "shell_window.hpp"

#include "bridge.hpp"
#include "qt_app.hpp"
#include "queued_call.hpp"
#include "shell_page.hpp"
#include "webshell/api_scripts.hpp"
#include "webshell/asset_origin.hpp"
#include "window_showing.hpp"

#include "runtime/heap_release.hpp"
#include "runtime/main_thread.hpp"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace webshell {
namespace {

// Long enough for the engine to drop a hidden view's frames and buffers.
constexpr int kReleaseAfterHideMs = 3000;

QWebEngineScript page_script(const QString& name, const QString& source, quint32 world) {
  QWebEngineScript script;
  script.setName(name);
  script.setSourceCode(source);
  script.setWorldId(world);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setRunsOnSubFrames(false);
  return script;
}

QString qwebchannel_source() {
  QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

ShellWindow::ShellWindow(QtApp& app, const WindowConfig& config) : app_(app), label_(config.label) {
  setWindowTitle(QString::fromStdString(config.title));
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new QWebEngineView(this);
  page_ = new ShellPage(app.profile(), view_);
  view_->setPage(page_);
  layout->addWidget(view_);

  bridge_ = new Bridge(app, *page_, label_);
  channel_ = new QWebChannel(page_);
  channel_->registerObject(QStringLiteral("webshell"), bridge_);
  page_->setWebChannel(channel_, kBridgeWorld);
  install_scripts();

  auto* settings = page_->settings();
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  // Turning file access off would also cut local pages off from their own
  // origin's files; the request guard refuses file:// loads instead.
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  // The landing screen copies a ready-made address for the user.
  settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);

  place(config);
  page_->load(QUrl(QString::fromStdString(asset_root_url() + config.page)));
}

void ShellWindow::install_scripts() {
  auto& scripts = page_->scripts();
  scripts.insert(
      page_script(QStringLiteral("webshell-bridge"),
                  qwebchannel_source() +
                      QString::fromUtf8(isolated_bridge_script().data(),
                                        static_cast<qsizetype>(isolated_bridge_script().size())),
                  kBridgeWorld));
  if (!app_.context().global_bridge) return;
  int index = 0;
  for (const auto& source : app_.context().global_api_scripts) {
    scripts.insert(page_script(QStringLiteral("webshell-api-%1").arg(index++),
                               QString::fromStdString(source), QWebEngineScript::MainWorld));
  }
}

void ShellWindow::place(const WindowConfig& config) {
  setMinimumSize(config.min_width, config.min_height);
  resize(config.width, config.height);
  if (config.center) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect area = screen->availableGeometry();
      move(area.x() + (area.width() - config.width) / 2,
           area.y() + (area.height() - config.height) / 2);
    }
  }
}

void ShellWindow::closeEvent(QCloseEvent* event) {
  auto handle = handle_.lock();
  if (app_.quitting() || !handle) {
    event->accept();
    return;
  }
  WindowEvent window_event{WindowEvent::Kind::CloseRequested};
  app_.handle_window_event(*handle, window_event);
  if (window_event.close_prevented) {
    event->ignore();
  } else {
    event->accept();
  }
}

// A hidden window waits in the background, often for hours: what its frames
// and the start-up freed goes back to the system once the engine has settled.
void ShellWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  QTimer::singleShot(kReleaseAfterHideMs, this, [this] {
    if (!isVisible()) runtime::release_free_heap();
  });
}

void WindowHandle::show() {
  queue_on(widget_, [](ShellWindow& w) { bring_into_sight(w); });
}

void WindowHandle::hide() {
  queue_on(widget_, [](ShellWindow& w) { w.hide(); });
}

void WindowHandle::set_focus() {
  queue_on(widget_, [](ShellWindow& w) {
    w.raise();
    w.activateWindow();
  });
}

bool WindowHandle::is_visible() const {
  bool visible = false;
  QPointer<ShellWindow> widget = widget_;
  runtime::main_thread().run_and_wait([&] { visible = widget && widget->isVisible(); });
  return visible;
}

void WindowHandle::eval(std::string script) {
  queue_on(widget_, [script = std::move(script)](ShellWindow& w) {
    w.page().runJavaScript(QString::fromStdString(script));
  });
}

}  // namespace webshell
