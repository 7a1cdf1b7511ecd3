#include "shell/window/show_main_window.hpp"

#include "core/main_window.hpp"

namespace vantrel::shell {

std::shared_ptr<webshell::Window> show_main_window(webshell::AppHandle& app) {
  auto window = main_window(app);
  if (window) {
    window->show();
    window->set_focus();
  }
  return window;
}

}  // namespace vantrel::shell
