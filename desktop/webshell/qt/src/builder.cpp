#include "webshell/qt/builder.hpp"

#include "application_icon.hpp"
#include "asset_scheme.hpp"
#include "default_menu_bar.hpp"
#include "engine_switches.hpp"
#include "qt_app.hpp"
#include "qt_main_thread.hpp"
#include "quit_requests.hpp"
#include "reopen.hpp"
#include "system_quit.hpp"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace webshell {
namespace {

QIcon window_icon_of(const Image& image) {
  if (image.rgba.size() != static_cast<std::size_t>(image.width * image.height * 4)) return {};
  QImage pixels(image.rgba.data(), image.width, image.height, image.width * 4,
                QImage::Format_RGBA8888);
  return QIcon(QPixmap::fromImage(pixels.copy()));
}

// The program writes nothing to its standard streams; Qt's diagnostics show
// only when a developer asks for them with WEBSHELL_CONSOLE=1.
void quiet_qt_messages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  static const bool echo = std::getenv("WEBSHELL_CONSOLE") != nullptr;
  if (echo || type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

[[noreturn]] void fatal(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace

Builder::Builder(int& argc, char** argv)
    : argc_(argc), argv_(argv), state_(std::make_shared<ManagedState>()) {}

Builder::~Builder() = default;

Builder& Builder::plugin(std::string name) {
  plugins_.push_back(std::move(name));
  return *this;
}

Builder& Builder::on_window_event(WindowEventHandler handler) {
  window_handler_ = std::move(handler);
  return *this;
}

Builder& Builder::invoke_handler(InvokeHandler handler) {
  invoke_handler_ = std::move(handler);
  return *this;
}

Builder& Builder::setup(SetupHook hook) {
  setup_ = std::move(hook);
  return *this;
}

Builder& Builder::engine_switches(std::vector<std::string> switches) {
  engine_switches_ = std::move(switches);
  return *this;
}

App Builder::build(Context context) {
  // A second launch only brings the running instance forward.
  const std::string identifier = context.identifier;
  if (platform::hand_over_to_running_instance(identifier)) std::exit(0);

  add_engine_switches(engine_switches_);
  qInstallMessageHandler(&quiet_qt_messages);
  AssetScheme::register_scheme();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QCoreApplication::setApplicationName(QString::fromStdString(context.product_name));
  QCoreApplication::setApplicationVersion(QString::fromStdString(context.version));
  QCoreApplication::setOrganizationDomain(QString::fromStdString(context.identifier));
  // App::run deletes the application object once its event loop has ended.
  auto* qapp = new QApplication(argc_, argv_);
  qapp->setQuitOnLastWindowClosed(false);
  platform::set_application_icon(window_icon_of(context.default_window_icon));
  platform::add_default_menu_bar();

  static QtMainThread main_thread;
  runtime::set_main_thread(&main_thread);

  auto impl = std::make_shared<QtApp>(std::move(context), state_, plugins_, window_handler_,
                                      invoke_handler_, setup_);
  std::weak_ptr<QtApp> weak = impl;
  auto reopen = [weak] {
    if (auto app = weak.lock()) app->reopen();
  };
  platform::watch_for_reopen(*impl, identifier, reopen);
  new SystemQuit(
      [weak] {
        if (auto app = weak.lock()) app->begin_quit();
      },
      qapp);
  platform::answer_quit_requests();
  return App(impl);
}

App::App(std::shared_ptr<QtApp> impl) : impl_(std::move(impl)) {}
App::~App() = default;
App::App(App&&) noexcept = default;

int App::run(RunEventHandler on_run_event) {
  QTimer::singleShot(0, [this, on_run_event = std::move(on_run_event)]() mutable {
    try {
      impl_->start(std::move(on_run_event));
    } catch (const std::exception& e) {
      fatal(e.what());
    }
  });
  const int code = QApplication::exec();
  // The web engine stops its threads only when the application object is
  // deleted; left running while the process exits, they crash it.
  impl_->close_windows_and_profile();
  delete QCoreApplication::instance();
  return code;
}

}  // namespace webshell
