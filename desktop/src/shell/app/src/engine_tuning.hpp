#pragma once
// How the application's web engine is run: its process model, chosen for a
// window that mostly sits hidden in the status bar.

#include <string>
#include <vector>

namespace vantrel::shell {

std::vector<std::string> engine_tuning();

}  // namespace vantrel::shell
