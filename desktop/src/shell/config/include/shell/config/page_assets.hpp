#pragma once
// The local pages, embedded when the application is built: each path with
// its brotli-compressed bytes, and the page script's SHA-256 hash in the
// form "'sha256-<base64>'".

#include <cstdint>
#include <span>
#include <vector>

namespace vantrel::shell {

struct PageAsset {
  const char* path;  // "/index.html", "/main.js"
  std::span<const std::uint8_t> brotli;
};

const std::vector<PageAsset>& PAGE_ASSETS();
extern const char* const PAGE_SCRIPT_HASH;

}  // namespace vantrel::shell
