// SPDX-License-Identifier: GPL-2.0-or-later
// Contact sheets for the gallery: an RGB canvas with a small label font, on
// which decoded pictures, sprites and palettes are laid out and written as PNG.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "art/art.h"

namespace packer {

class Sheet {
 public:
  Sheet(int width, int height, art::Rgb background = {48, 48, 56});
  int Width() const { return width_; }
  int Height() const { return height_; }

  void Pixel(int x, int y, art::Rgb colour);  // outside the sheet: dropped
  void Fill(int x, int y, int w, int h, art::Rgb colour);
  // Capitals, digits and a little punctuation, 4 x 6 cells at scale 1.
  void Text(int x, int y, std::string_view text, art::Rgb colour = {230, 230, 230}, int scale = 1);
  static int TextWidth(std::string_view text, int scale = 1) { return static_cast<int>(text.size()) * 4 * scale; }
  // Palette indices through a palette, each pixel scale x scale.
  void Indexed(int x, int y, const art::Image& image, const art::Palette& palette, int scale = 1);
  void Picture(int x, int y, const art::Picture& picture, int scale = 1);
  // Clear cells show a checker, so a sprite's transparent parts are seen.
  void Sprite(int x, int y, const art::Sprite& sprite, const art::Palette& palette, int scale = 1);
  // 16 x 16 cells of the palette's colours.
  void Swatch(int x, int y, const art::Palette& palette, int cell = 8);

  // Keeps only the top rows (to trim a sheet drawn on a generous canvas).
  void CropHeight(int height);

  void Write(const std::filesystem::path& path) const;  // throws PackError

 private:
  int width_, height_;
  std::vector<uint8_t> rgb_;
};

struct LabelledSprite {
  std::string label;
  art::Sprite sprite;
};

// Lays the sprites out in rows under a title, each labelled below, at the
// given scale, and writes the sheet to path.
void WriteSpriteSheet(const std::filesystem::path& path, std::string_view title,
                      const std::vector<LabelledSprite>& sprites, const art::Palette& palette, int scale = 2,
                      int sheetWidth = 960);

}  // namespace packer
