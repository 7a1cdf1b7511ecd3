#pragma once
// The origin at which webshell serves the context's embedded pages. Its root,
// "app://localhost/", is the start page.

#include <string>

namespace webshell {

inline constexpr const char* kAssetScheme = "app";
inline constexpr const char* kAssetHost = "localhost";

inline std::string asset_root_url() {
  return std::string(kAssetScheme) + "://" + kAssetHost + "/";
}

}  // namespace webshell
