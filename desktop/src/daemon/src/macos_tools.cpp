#include "daemon/macos_tools.hpp"

namespace vantrel::daemon {

runtime::Command osascript_command(std::string source) {
  return {"osascript", {"osascript", "-e", std::move(source)}, std::nullopt, std::nullopt};
}

}  // namespace vantrel::daemon
