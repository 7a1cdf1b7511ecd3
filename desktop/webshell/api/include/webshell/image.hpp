#pragma once
#include <cstdint>
#include <vector>

namespace webshell {

// An 8-bit RGBA image, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

}  // namespace webshell
