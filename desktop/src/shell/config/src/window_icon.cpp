#include "shell/config/window_icon.hpp"

namespace vantrel::shell {
namespace {

constexpr int kSize = 32;
constexpr std::uint8_t kAccent[3] = {0x7C, 0x3A, 0xED};

bool inside_disc(int x, int y) {
  // Doubled coordinates keep the centre 15.5 exact: (2x - 31)^2 + (2y - 31)^2 <= 4 * 253.
  const int dx = 2 * x - 31;
  const int dy = 2 * y - 31;
  return dx * dx + dy * dy <= 4 * 253;
}

webshell::Image make_icon() {
  webshell::Image image{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4, 0)};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (!inside_disc(x, y)) continue;
      auto* px = &image.rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
      px[0] = kAccent[0];
      px[1] = kAccent[1];
      px[2] = kAccent[2];
      px[3] = 255;
    }
  }
  return image;
}

}  // namespace

const webshell::Image& DEFAULT_WINDOW_ICON() {
  static const webshell::Image icon = make_icon();
  return icon;
}

}  // namespace vantrel::shell
