#include "core/base_url.hpp"

#include "base/utf8.hpp"

#include <cstdlib>

namespace vantrel {

std::string base_url() {
  const char* configured = std::getenv("VANTREL_BASE_URL");
  if (configured && !base::utf8_error(configured)) return configured;
  return BUILT_IN_BASE_URL;
}

}  // namespace vantrel
