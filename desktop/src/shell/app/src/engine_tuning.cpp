#include "engine_tuning.hpp"

namespace vantrel::shell {

std::vector<std::string> engine_tuning() {
  return {
      // The engine keeps a second zygote only for helpers that run without
      // the sandbox; the window never starts one while it idles, and that
      // zygote alone costs about 16 MiB for the life of the process.
      "--no-unsandboxed-zygote",
  };
}

}  // namespace vantrel::shell
