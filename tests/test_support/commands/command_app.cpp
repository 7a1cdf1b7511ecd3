#include "test_support/commands/command_app.hpp"

#include <core/app_state.hpp>

namespace vantrel::testing {

std::shared_ptr<FakeApp> command_app(bool with_window) {
  auto app = FakeApp::make(with_window, /*window_visible=*/true);
  app->state().manage<AppState>();
  return app;
}

}  // namespace vantrel::testing
