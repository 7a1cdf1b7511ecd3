#pragma once
// The recording application handle as the commands find it: a visible window
// "main" (unless without_window) and the managed AppState.

#include "test_support/fake_app.hpp"

#include <memory>

namespace vantrel::testing {

std::shared_ptr<FakeApp> command_app(bool with_window = true);

}  // namespace vantrel::testing
