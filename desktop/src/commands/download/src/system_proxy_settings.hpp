#pragma once
// The system's proxy settings, each system's side in its own folder.

#include "commands/download/proxy_choice.hpp"

namespace vantrel::commands::download {

// The system's proxy settings; on Linux the environment variables are the
// system's settings, so nothing comes from here.
SystemProxySettings read_system_proxy_settings();

}  // namespace vantrel::commands::download
