#pragma once
#include "webshell/app_handle.hpp"

#include <memory>

namespace vantrel::shell {

// Shows the window "main" and gives it the focus; answers the window, or null
// when there is none (then nothing happens).
std::shared_ptr<webshell::Window> show_main_window(webshell::AppHandle& app);

}  // namespace vantrel::shell
