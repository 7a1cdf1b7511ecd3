#include "shell/config/page_assets.hpp"
#include "core/base_url.hpp"
#include "core/service_domain.hpp"

#include <brotli/decode.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string source_file(const std::string& name) {
  std::ifstream in(std::string(PAGES_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string decompressed(std::span<const std::uint8_t> bytes) {
  std::string out(1 << 22, '\0');
  std::size_t size = out.size();
  auto result = BrotliDecoderDecompress(bytes.size(), bytes.data(), &size,
                                        reinterpret_cast<std::uint8_t*>(out.data()));
  EXPECT_EQ(result, BROTLI_DECODER_RESULT_SUCCESS);
  out.resize(size);
  return out;
}

TEST(PageAssets, HoldTheTwoPagesCompressedByteForByte) {
  const auto& assets = vantrel::shell::PAGE_ASSETS();
  ASSERT_EQ(assets.size(), 2u);
  EXPECT_STREQ(assets[0].path, "/index.html");
  EXPECT_STREQ(assets[1].path, "/main.js");
  for (const auto& asset : assets) {
    const std::string name = std::string(asset.path).substr(1);
    EXPECT_LT(asset.brotli.size(), source_file(name).size()) << name << " is stored compressed";
    EXPECT_EQ(decompressed(asset.brotli), source_file(name)) << name;
  }
}

TEST(PageAssets, ScriptHashIsTheSha256OfMainJsInCspForm) {
  const std::string script = source_file("main.js");
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(script.data()), script.size(), digest);
  unsigned char b64[64] = {};
  EVP_EncodeBlock(b64, digest, SHA256_DIGEST_LENGTH);
  const std::string expected = "'sha256-" + std::string(reinterpret_cast<char*>(b64)) + "'";
  EXPECT_EQ(std::string(vantrel::shell::PAGE_SCRIPT_HASH), expected);
  EXPECT_EQ(std::string(vantrel::shell::PAGE_SCRIPT_HASH).size(), 53u);
}

// The page script is embedded as written, so its service origin and the
// domain whose hosts it may open are written out there; they must be the
// built-in ones.
TEST(PageAssets, ScriptBaseUrlAndDomainAreTheBuiltInService) {
  const std::string lines[] = {
      std::string("\nconst BASE_URL = '") + vantrel::BUILT_IN_BASE_URL + "';\n",
      "\nconst SERVICE_DOMAIN = '" + std::string(vantrel::SERVICE_DOMAIN) + "';\n"};
  for (const auto& line : lines)
    EXPECT_NE(source_file("main.js").find(line), std::string::npos) << line;
}

}  // namespace
