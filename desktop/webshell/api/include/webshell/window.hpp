#pragma once
// A webview window as the application's own code sees it. Every operation may
// be called from any thread; webshell carries it out on the main thread. The
// requests (show, hide, focus, eval) return once they are queued.

#include <string>

namespace webshell {

class Window {
 public:
  virtual ~Window() = default;
  virtual std::string label() const = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void set_focus() = 0;
  virtual bool is_visible() const = 0;
  // Evaluates a script in the window's top page without waiting for its outcome.
  virtual void eval(std::string script) = 0;
};

}  // namespace webshell
