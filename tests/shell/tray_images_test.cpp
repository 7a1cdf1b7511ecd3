#include "shell/tray/tray_images.hpp"

#include "test_support/case_name.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace vantrel::shell {
namespace {

using vantrel::testing::PrintTo;

struct Rgba {
  std::uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

Rgba pixel(const webshell::Image& image, int row, int column) {
  auto at = static_cast<std::size_t>((row * image.width + column) * 4);
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

// Where each row's one opaque run starts; -1 for a fully transparent row.
int expected_run_start(int row) {
  static constexpr std::array<int, 20> starts = {28, 25, 22, 21, 20, 18, 17, 17, 16, 15,
                                                 14, 14, 14, 13, 13, 13, 12, 12, 12, 12};
  if (row < 12 || row > 51) return -1;
  return starts[static_cast<std::size_t>(row <= 31 ? row - 12 : 51 - row)];
}

struct ImageCase {
  const char* name;
  const webshell::Image* image;
  Rgba colour;
};

class TrayImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(TrayImage, IsTheDotPixelForPixel) {
  const auto& [name, image, colour] = GetParam();
  ASSERT_EQ(image->width, 64);
  ASSERT_EQ(image->height, 64);
  ASSERT_EQ(image->rgba.size(), 64u * 64u * 4u);
  int opaque = 0;
  for (int row = 0; row < 64; ++row) {
    const int start = expected_run_start(row);
    for (int column = 0; column < 64; ++column) {
      const bool inside = start >= 0 && column >= start && column <= 63 - start;
      const Rgba want = inside ? colour : Rgba{0, 0, 0, 0};
      ASSERT_EQ(pixel(*image, row, column), want) << name << " row " << row << " column " << column;
      opaque += inside;
    }
  }
  EXPECT_EQ(opaque, 1248) << name;
}

INSTANTIATE_TEST_SUITE_P(
    BothLooks, TrayImage,
    ::testing::Values(ImageCase{"running", &TRAY_ICON_RUNNING, {52, 199, 89, 255}},
                      ImageCase{"stopped", &TRAY_ICON_STOPPED, {255, 69, 58, 255}}),
    testing::CaseName());

}  // namespace
}  // namespace vantrel::shell
