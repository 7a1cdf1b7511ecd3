#include "brotli_text.hpp"

#include <brotli/decode.h>

#include <memory>

namespace webshell {

std::optional<QByteArray> brotli_decompress(const std::vector<std::uint8_t>& compressed) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!state) return std::nullopt;
  QByteArray out;
  const std::uint8_t* next_in = compressed.data();
  std::size_t avail_in = compressed.size();
  std::uint8_t chunk[16384];
  for (;;) {
    std::uint8_t* next_out = chunk;
    std::size_t avail_out = sizeof chunk;
    auto result = BrotliDecoderDecompressStream(state.get(), &avail_in, &next_in, &avail_out,
                                                &next_out, nullptr);
    out.append(reinterpret_cast<const char*>(chunk),
               static_cast<qsizetype>(sizeof chunk - avail_out));
    if (result == BROTLI_DECODER_RESULT_SUCCESS) return out;
    if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) return std::nullopt;
  }
}

}  // namespace webshell
