#include "hide_on_close.hpp"

namespace vantrel::shell {

void hide_on_close(webshell::Window& window, webshell::WindowEvent& event) {
  if (event.kind != webshell::WindowEvent::Kind::CloseRequested) return;
  window.hide();
  event.prevent_close();
}

}  // namespace vantrel::shell
