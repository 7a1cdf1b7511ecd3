#pragma once
// The in-place commands that report on the application and the daemon. Like
// every in-place command they run on the thread that delivered the call (the
// main thread) and answer before the dispatcher returns: a probe, a few
// status queries, one small file.

#include "commands/result.hpp"

namespace vantrel::commands {

Answer app_bundle_path();
// The connect URL of a running daemon; else, for an installed one, the boot
// is started and the URL on disk answered; else the base URL and "/".
Answer boot_url();
Answer daemon_status();
Answer is_installed_check();
Answer uninstall_needs_admin_check();
Answer read_connect_info_check();

}  // namespace vantrel::commands
