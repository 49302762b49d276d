// vantorix_icons --out=DIR
// The program's icon, cut from the title picture (the V of the logo against
// the dusk sky): DIR/vantorix-N.png at the desktop's usual sizes (16, 32,
// 48, 64, 128, 256) and DIR/window_icon.inc, the 64 x 64 one as 0xAARRGGBB
// numbers for the window.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/screens.h"
#include "platform/sdl/picture_scaler.h"
#include "platform/host/png_writer.h"

namespace {

// The V and the sky around it on the title picture.
constexpr int kCropX = 12, kCropY = 16, kCropSize = 46;
// Sizes below kCropSize (16 and 32) are made by Shrink and the rest (48 and up) by Grow, so the
// 46-pixel crop is never copied unscaled.
constexpr std::array<int, 6> kSizes = {16, 32, 48, 64, 128, 256};
constexpr int kWindowIconSize = 64;

// Copies the kCropSize square at (kCropX, kCropY) row by row, looking each palette index up and
// packing it as opaque 0xFFRRGGBB.
std::vector<uint32_t> Crop(const art::Picture& picture) {
  std::vector<uint32_t> pixels;
  pixels.reserve(kCropSize * kCropSize);
  for (int y = 0; y < kCropSize; ++y) {
    for (int x = 0; x < kCropSize; ++x) {
      const art::Rgb c = picture.palette[picture.at(kCropX + x, kCropY + y)];
      pixels.push_back(0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
    }
  }
  return pixels;
}

// Smaller: each pixel the average of the area it covers (partly covered
// source pixels count by their share).
std::vector<uint32_t> Shrink(const std::vector<uint32_t>& source, int from, int to) {
  std::vector<uint32_t> out(static_cast<size_t>(to) * to);
  for (int y = 0; y < to; ++y) {
    for (int x = 0; x < to; ++x) {
      double sum[3] = {0, 0, 0}, area = 0;
      // The source span this output pixel covers. For 46 to 16, pixel 0 spans 0 to 2.875: columns
      // 0 and 1 count fully and column 2 counts 0.875.
      const double x0 = double(x) * from / to, x1 = double(x + 1) * from / to;
      const double y0 = double(y) * from / to, y1 = double(y + 1) * from / to;
      // The bound min(from, int(y1) + 1) stays inside the source. When y1 falls on a whole number,
      // the extra row has zero height and the w <= 0 test skips it.
      for (int sy = int(y0); sy < std::min(from, int(y1) + 1); ++sy) {
        const double h = std::min(y1, sy + 1.0) - std::max(y0, double(sy));
        for (int sx = int(x0); sx < std::min(from, int(x1) + 1); ++sx) {
          const double w = (std::min(x1, sx + 1.0) - std::max(x0, double(sx))) * h;
          if (w <= 0) continue;
          const uint32_t p = source[static_cast<size_t>(sy) * from + sx];
          // c = 0, 1, 2 picks the shifts 16, 8, 0, that is red, green, blue.
          for (int c = 0; c < 3; ++c) sum[c] += w * ((p >> (16 - 8 * c)) & 0xFF);
          area += w;
        }
      }
      uint32_t pixel = 0xFF000000u;
      // Dividing by the covered area gives the mean, and + 0.5 rounds it. Alpha stays 0xFF.
      for (int c = 0; c < 3; ++c) pixel |= uint32_t(sum[c] / area + 0.5) << (16 - 8 * c);
      out[static_cast<size_t>(y) * to + x] = pixel;
    }
  }
  return out;
}

// Larger: the game's own sharp scaler (whole multiples, then a soft edge).
std::vector<uint32_t> Grow(const std::vector<uint32_t>& source, int from, int to) {
  // out already holds to x to pixels, because Scale writes into its bytes.
  std::vector<uint32_t> out(static_cast<size_t>(to) * to);
  platform::PictureScaler scaler;
  scaler.Configure(from, from, to, to, platform::ScalerKind::Sharp);
  scaler.Scale(source.data(), reinterpret_cast<uint8_t*>(out.data()), to * 4, 0, to);
  return out;
}

bool WritePng(const std::filesystem::path& path, const std::vector<uint32_t>& pixels, int size) {
  std::vector<uint8_t> rgb;
  rgb.reserve(pixels.size() * 3);
  // The alpha byte is dropped, so the PNG gets plain RGB triples in row order.
  for (const uint32_t p : pixels) {
    rgb.push_back(uint8_t(p >> 16));
    rgb.push_back(uint8_t(p >> 8));
    rgb.push_back(uint8_t(p));
  }
  return platform::WritePng(path.string(), size, size, rgb.data());
}

}  // namespace

int main(int argc, char** argv) {
  // rfind(prefix, 0) == 0 is a prefix test. Any other argument count or form is a usage error with
  // exit code 2.
  if (argc != 2 || std::string(argv[1]).rfind("--out=", 0) != 0) {
    std::fprintf(stderr, "usage: vantorix_icons --out=DIR\n");
    return 2;
  }
  // substr(6) removes the six characters of "--out=".
  const std::filesystem::path out = std::string(argv[1]).substr(6);
  std::filesystem::create_directories(out);
  // The crop is taken once and every size is scaled from it.
  const std::vector<uint32_t> crop = Crop(art::ScreenPicture(1));
  for (const int size : kSizes) {
    const auto pixels = size < kCropSize ? Shrink(crop, kCropSize, size) : Grow(crop, kCropSize, size);
    const auto path = out / ("vantorix-" + std::to_string(size) + ".png");
    if (!WritePng(path, pixels, size)) {
      std::fprintf(stderr, "vantorix_icons: cannot write %s\n", path.string().c_str());
      return 1;
    }
    // Only the 64-pixel icon is also written as numbers, after its PNG.
    if (size != kWindowIconSize) continue;
    std::ofstream inc(out / "window_icon.inc");
    inc << "// Drawn by vantorix_icons from the title picture.\n";
    inc << "constexpr int kWindowIconSize = " << size << ";\n";
    inc << "constexpr uint32_t kWindowIconPixels[] = {\n";
    for (size_t i = 0; i < pixels.size(); ++i) {
      char number[16];
      // 4096 values at eight per line give 512 lines, each value 0xAARRGGBB with alpha FF.
      std::snprintf(number, sizeof number, "0x%08X,", pixels[i]);
      inc << number << ((i + 1) % 8 == 0 ? "\n" : "");
    }
    inc << "};\n";
    // The stream state also reflects a failed open, so an unwritable directory ends here with exit
    // code 1.
    if (!inc) {
      std::fprintf(stderr, "vantorix_icons: cannot write window_icon.inc\n");
      return 1;
    }
  }
  return 0;
}
