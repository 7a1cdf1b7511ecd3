#include "app_main.hpp"

#include "config/app_context.hpp"
#include "context_thread.hpp"
#include "hide_on_close.hpp"
#include "shell/app_state.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace vantrel {

int app_main(int& argc, char** argv) {
  webshell::Builder builder(argc, argv);
  builder.manage<AppState>();
  builder.plugin("shell").plugin("dialog").plugin("notification").plugin("process");
  builder.on_window_event(&hide_on_close);
  webshell::Context context = build_context_on_own_thread(embedded_assets_record());
  try {
    webshell::App app = builder.build(std::move(context));
    return app.run({});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error while building the application: %s\n", e.what());
    std::abort();
  }
}

}  // namespace vantrel
