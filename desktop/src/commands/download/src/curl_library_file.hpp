#pragma once
// Which libcurl is opened: each system's side lives in its own folder
// (linux/, macos/).

namespace vantrel::commands::download {

// The name or path handed to dlopen.
const char* curl_library_file();

}  // namespace vantrel::commands::download
