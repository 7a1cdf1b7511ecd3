#include "shell/tray/quit_daemon.hpp"

#include "daemon/control_client.hpp"
#include "daemon/launch_job.hpp"
#include "runtime/runtime.hpp"

namespace vantrel::shell {

asio::awaitable<void> quit_daemon_task(std::shared_ptr<webshell::AppHandle> app) {
  nlohmann::json params = {{"actor", "desktop_tray"}};
  (void)co_await daemon::control_request(std::string("quit"), std::move(params));
  co_await runtime::sleep_for(QUIT_DAEMON_PAUSE);
  (void)co_await daemon::unload_launch_agent();
  app->request_exit(0);
}

}  // namespace vantrel::shell
