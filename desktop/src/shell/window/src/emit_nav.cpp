#include "shell/window/emit_nav.hpp"

namespace vantrel::shell {

void emit_nav(webshell::AppHandle& app, std::string_view route) {
  app.emit(NAV_EVENT, nlohmann::json(std::string(route)));
}

}  // namespace vantrel::shell
