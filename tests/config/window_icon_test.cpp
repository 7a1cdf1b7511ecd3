#include "shell/config/window_icon.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool opaque_accent(const webshell::Image& icon, int x, int y) {
  const auto* px = &icon.rgba[static_cast<std::size_t>((y * 32 + x) * 4)];
  return px[0] == 0x7C && px[1] == 0x3A && px[2] == 0xED && px[3] == 255;
}

bool transparent(const webshell::Image& icon, int x, int y) {
  const auto* px = &icon.rgba[static_cast<std::size_t>((y * 32 + x) * 4)];
  return px[0] == 0 && px[1] == 0 && px[2] == 0 && px[3] == 0;
}

TEST(DefaultWindowIcon, IsACentredAccentDiscOf804Pixels) {
  const auto& icon = vantrel::shell::DEFAULT_WINDOW_ICON();
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  ASSERT_EQ(icon.rgba.size(), 4096u);

  const std::vector<int> widths = {8,  14, 16, 20, 22, 24, 26, 26, 28, 30, 30, 30, 32, 32, 32, 32,
                                   32, 32, 32, 32, 30, 30, 30, 28, 26, 26, 24, 22, 20, 16, 14, 8};
  int opaque = 0;
  for (int y = 0; y < 32; ++y) {
    const int start = (32 - widths[static_cast<std::size_t>(y)]) / 2;
    for (int x = 0; x < 32; ++x) {
      const bool inside = x >= start && x < 32 - start;
      if (inside) {
        EXPECT_TRUE(opaque_accent(icon, x, y))
            << "pixel " << x << "," << y << " should be the accent";
        ++opaque;
      } else {
        EXPECT_TRUE(transparent(icon, x, y)) << "pixel " << x << "," << y << " should be clear";
      }
    }
  }
  EXPECT_EQ(opaque, 804);
}

}  // namespace
