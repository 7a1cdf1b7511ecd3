// Build-time tool: compresses the local pages with brotli and writes the C++
// source of the embedded asset table and the page script's hash.
//
//   embed_pages OUT.cpp SCRIPT_NAME FILE...
// Each FILE is served as "/<its file name>"; SCRIPT_NAME names the script
// whose SHA-256 becomes the hash.

#include <brotli/encode.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<unsigned char> compress(const std::string& text) {
  std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(text.size()) + 64);
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT,
                             text.size(), reinterpret_cast<const uint8_t*>(text.data()), &size,
                             out.data())) {
    throw std::runtime_error("brotli failed");
  }
  out.resize(size);
  return out;
}

std::string script_hash(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  unsigned char b64[64] = {};
  int n = EVP_EncodeBlock(b64, digest, SHA256_DIGEST_LENGTH);
  return "'sha256-" + std::string(reinterpret_cast<char*>(b64), static_cast<std::size_t>(n)) + "'";
}

std::string byte_array(const std::vector<unsigned char>& bytes) {
  std::ostringstream out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out << (i % 20 == 0 ? "\n    " : "") << static_cast<unsigned>(bytes[i]) << ",";
  }
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: embed_pages OUT.cpp SCRIPT_NAME FILE...\n");
    return 2;
  }
  try {
    std::ostringstream src;
    src << "// Generated at build time from the local pages; do not edit.\n"
        << "#include \"shell/config/page_assets.hpp\"\n\nnamespace vantrel::shell {\n\n";
    std::string hash;
    std::ostringstream table;
    for (int i = 3; i < argc; ++i) {
      std::filesystem::path path(argv[i]);
      std::string text = read_file(path);
      if (path.filename() == argv[2]) hash = script_hash(text);
      src << "static const std::uint8_t asset_" << i << "[] = {" << byte_array(compress(text))
          << "\n};\n";
      table << "      {\"/" << path.filename().string() << "\", {asset_" << i << ", sizeof asset_"
            << i << "}},\n";
    }
    if (hash.empty()) throw std::runtime_error(std::string("no file named ") + argv[2]);
    src << "\nconst std::vector<PageAsset>& PAGE_ASSETS() {\n  static const std::vector<PageAsset> "
           "assets = {\n"
        << table.str() << "  };\n  return assets;\n}\n\n"
        << "const char* const PAGE_SCRIPT_HASH = \"" << hash
        << "\";\n\n}  // namespace vantrel::shell\n";
    std::ofstream(argv[1], std::ios::binary) << src.str();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "embed_pages: %s\n", e.what());
    return 1;
  }
  return 0;
}
