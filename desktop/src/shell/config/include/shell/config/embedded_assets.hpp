#pragma once
// An embedded page table in the form webshell takes it; the application, and
// the programs that embed pages of their own, build their record with it.

#include "shell/config/page_assets.hpp"
#include "webshell/context.hpp"

namespace vantrel::shell {

inline webshell::EmbeddedAssets embedded_assets(const std::vector<PageAsset>& table,
                                                const char* script_hash) {
  webshell::EmbeddedAssets record;
  for (const auto& asset : table) {
    record.files.emplace(asset.path,
                         std::vector<std::uint8_t>(asset.brotli.begin(), asset.brotli.end()));
  }
  record.script_hash = script_hash;
  return record;
}

}  // namespace vantrel::shell
