#include "shell/tray/tray_images.hpp"

#include <array>
#include <cstdint>

namespace vantrel::shell {
namespace {

constexpr int kSide = 64;
constexpr int kFirstRow = 12;
// Where the opaque run of each row of the dot's upper half starts (rows 12 to
// 31); each run ends at column 63 minus its start, and the lower half mirrors
// the upper one.
constexpr std::array<int, 20> kRunStarts = {28, 25, 22, 21, 20, 18, 17, 17, 16, 15,
                                            14, 14, 14, 13, 13, 13, 12, 12, 12, 12};

struct Rgb {
  std::uint8_t r, g, b;
};

int run_start_of_row(int row) {
  int half_row = row < kSide / 2 ? row - kFirstRow : kSide - 1 - row - kFirstRow;
  if (half_row < 0) return -1;  // above or below the dot
  return kRunStarts[static_cast<std::size_t>(half_row)];
}

void paint_pixel(webshell::Image& image, int row, int column, Rgb colour) {
  auto at = static_cast<std::size_t>((row * kSide + column) * 4);
  image.rgba[at] = colour.r;
  image.rgba[at + 1] = colour.g;
  image.rgba[at + 2] = colour.b;
  image.rgba[at + 3] = 255;
}

webshell::Image make_dot(Rgb colour) {
  webshell::Image image{kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, 0)};
  for (int row = 0; row < kSide; ++row) {
    int start = run_start_of_row(row);
    if (start < 0) continue;
    for (int column = start; column <= kSide - 1 - start; ++column)
      paint_pixel(image, row, column, colour);
  }
  return image;
}

}  // namespace

const webshell::Image TRAY_ICON_RUNNING = make_dot({52, 199, 89});
const webshell::Image TRAY_ICON_STOPPED = make_dot({255, 69, 58});

}  // namespace vantrel::shell
