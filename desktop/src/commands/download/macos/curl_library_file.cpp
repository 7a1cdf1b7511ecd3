#include "curl_library_file.hpp"

namespace vantrel::commands::download {

// The system's own libcurl, by its full path: a bare name would be looked for
// in the working folder, ~/lib and /usr/local/lib before /usr/lib. Since
// macOS 11 the file lives only in the loader's shared cache, where dlopen of
// this path still finds it.
const char* curl_library_file() {
  return "/usr/lib/libcurl.4.dylib";
}

}  // namespace vantrel::commands::download
