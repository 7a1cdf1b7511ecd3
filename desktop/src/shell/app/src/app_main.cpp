#include "app_main.hpp"

#include "context_thread.hpp"
#include "engine_tuning.hpp"
#include "hide_on_close.hpp"
#include "shell/config/app_context.hpp"

#include "commands/dispatch.hpp"
#include "core/app_state.hpp"
#include "shell/lifecycle/run_event.hpp"
#include "shell/lifecycle/setup_hook.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace vantrel::shell {
namespace {

std::string run_setup_hook(webshell::AppHandle& app) {
  return setup_hook(app);
}

}  // namespace

int app_main(int& argc, char** argv) {
  webshell::Builder builder(argc, argv);
  builder.manage<AppState>();
  builder.plugin("shell").plugin("dialog").plugin("notification").plugin("process");
  builder.on_window_event(&hide_on_close);
  builder.invoke_handler(&commands::dispatch_command);
  builder.setup(&run_setup_hook);
  builder.engine_switches(engine_tuning());
  webshell::Context context = build_context_on_own_thread(embedded_assets_record());
  try {
    webshell::App app = builder.build(std::move(context));
    return app.run(&on_run_event);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error while building the application: %s\n", e.what());
    std::abort();
  }
}

}  // namespace vantrel::shell
