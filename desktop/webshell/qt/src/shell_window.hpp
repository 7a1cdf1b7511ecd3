#pragma once
// A top-level window holding one webview, and the thread-safe handle through
// which the application's code drives it.

#include "webshell/context.hpp"
#include "webshell/window.hpp"

#include <QPointer>
#include <QWidget>

class QWebEngineView;
class QWebChannel;

namespace webshell {

class QtApp;
class ShellPage;
class Bridge;

class ShellWindow : public QWidget {
  Q_OBJECT
 public:
  ShellWindow(QtApp& app, const WindowConfig& config);
  const std::string& label() const { return label_; }
  Bridge& bridge() { return *bridge_; }
  ShellPage& page() { return *page_; }
  void set_handle(std::weak_ptr<Window> handle) { handle_ = std::move(handle); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void install_scripts();
  void place(const WindowConfig& config);

  QtApp& app_;
  std::string label_;
  QWebEngineView* view_ = nullptr;
  ShellPage* page_ = nullptr;
  QWebChannel* channel_ = nullptr;
  Bridge* bridge_ = nullptr;
  std::weak_ptr<Window> handle_;
};

class WindowHandle : public Window {
 public:
  WindowHandle(std::string label, QPointer<ShellWindow> widget)
      : label_(std::move(label)), widget_(std::move(widget)) {}
  std::string label() const override { return label_; }
  void show() override;
  void hide() override;
  void set_focus() override;
  bool is_visible() const override;
  void eval(std::string script) override;
  ShellWindow* widget() const { return widget_.data(); }

 private:
  std::string label_;
  QPointer<ShellWindow> widget_;
};

}  // namespace webshell
