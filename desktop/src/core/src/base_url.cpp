#include "daemon/folders.hpp"
#include "daemon/text.hpp"

#include <cstdlib>

namespace vantrel::daemon {

std::string base_url() {
  const char* configured = std::getenv("VANTREL_BASE_URL");
  if (configured && !utf8_error(configured)) return configured;
  return BUILT_IN_BASE_URL;
}

}  // namespace vantrel::daemon
