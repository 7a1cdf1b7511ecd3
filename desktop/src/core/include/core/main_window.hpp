#pragma once
#include "webshell/app_handle.hpp"

#include <memory>

namespace vantrel {

inline constexpr const char* MAIN_WINDOW_LABEL = "main";

// The one application window, or null when it does not exist; callers skip
// their window steps on null.
inline std::shared_ptr<webshell::Window> main_window(webshell::AppHandle& app) {
  return app.window(MAIN_WINDOW_LABEL);
}

}  // namespace vantrel
