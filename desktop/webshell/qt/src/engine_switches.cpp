#include "engine_switches.hpp"

#include <cstdlib>

namespace webshell {

namespace {
// Qt WebEngine reads its Chromium switches from here; when it is set, the
// program's own arguments are not passed to the engine.
constexpr const char* kSwitchesVariable = "QTWEBENGINE_CHROMIUM_FLAGS";
}  // namespace

void add_engine_switches(const std::vector<std::string>& switches) {
  if (switches.empty()) return;
  std::string joined;
  for (const auto& one : switches) joined += one + ' ';
  if (const char* existing = std::getenv(kSwitchesVariable)) joined += existing;
  ::setenv(kSwitchesVariable, joined.c_str(), 1);
}

}  // namespace webshell
