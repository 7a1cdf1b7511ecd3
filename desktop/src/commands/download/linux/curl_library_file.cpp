#include "curl_library_file.hpp"

namespace vantrel::commands::download {

// The loader finds the distribution's libcurl through its own cache of the
// system's library folders.
const char* curl_library_file() {
  return "libcurl.so.4";
}

}  // namespace vantrel::commands::download
