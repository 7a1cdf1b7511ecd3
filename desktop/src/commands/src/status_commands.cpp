#include "status_commands.hpp"

#include "commands/bundle_path.hpp"
#include "commands/connect_info_command.hpp"
#include "commands/install_checks.hpp"

#include <core/base_url.hpp>
#include <daemon/boot.hpp>
#include <daemon/connect_info.hpp>
#include <daemon/daemon_status.hpp>
#include <daemon/installation.hpp>
#include <daemon/liveness_probe.hpp>

namespace vantrel::commands {

using nlohmann::json;

Answer app_bundle_path() {
  auto executable = executable_path();
  auto bundle = executable ? bundle_path_of(*executable) : std::nullopt;
  return succeed(bundle ? json(*bundle) : json(nullptr));
}

Answer boot_url() {
  const std::string fallback = base_url() + "/";
  daemon::DaemonStatus status = daemon::probe_daemon();
  if (status.alive) return succeed(json(status.connect_url.value_or(fallback)));
  if (!daemon::is_installed()) return succeed(json(fallback));
  // Not awaited: the URL is whatever the connect file holds right now.
  daemon::boot_daemon();
  return succeed(json(daemon::read_connect_url().value_or(fallback)));
}

Answer daemon_status() {
  return daemon::daemon_status_json(daemon::probe_daemon());
}

Answer is_installed_check() {
  return succeed(json(daemon::is_installed()));
}

Answer uninstall_needs_admin_check() {
  return succeed(json(uninstall_needs_admin()));
}

Answer read_connect_info_check() {
  return read_connect_info();
}

}  // namespace vantrel::commands
