#pragma once
// Chromium switches that an application gives its web engine.

#include <string>
#include <vector>

namespace webshell {

// Puts the switches in front of those already in QTWEBENGINE_CHROMIUM_FLAGS,
// so that a developer's own setting of a switch still wins (the engine takes
// the last one). Must run before the engine starts and before other threads
// read the environment.
void add_engine_switches(const std::vector<std::string>& switches);

}  // namespace webshell
