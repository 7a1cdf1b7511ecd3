#include "webshell/api_scripts.hpp"

namespace webshell::scripts {
std::string_view embedded_core();
std::string_view embedded_dialog();
std::string_view embedded_notification();
std::string_view embedded_process();
std::string_view embedded_shell();
std::string_view embedded_isolated_bridge();
}  // namespace webshell::scripts

namespace webshell {

std::vector<std::string> global_api_scripts() {
  using namespace scripts;
  return {std::string(embedded_core()), std::string(embedded_dialog()),
          std::string(embedded_notification()), std::string(embedded_process()),
          std::string(embedded_shell())};
}

std::string_view isolated_bridge_script() {
  return scripts::embedded_isolated_bridge();
}

}  // namespace webshell
