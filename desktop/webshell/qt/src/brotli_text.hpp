#pragma once
#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace webshell {

// Decompresses a brotli stream; nullopt when the bytes are not a whole stream.
std::optional<QByteArray> brotli_decompress(const std::vector<std::uint8_t>& compressed);

}  // namespace webshell
