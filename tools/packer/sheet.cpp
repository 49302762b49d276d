/*
 * Draws gallery contact sheets on an in-memory RGB canvas and writes them out as PNG. A Sheet is
 * created at a fixed size and background, and every drawing call ends in Pixel, which clips to the
 * canvas. Fill, Text, Indexed, Picture, Sprite and Swatch are all built on Fill. Text uses a
 * built-in 3 x 5 font, looked up one character at a time by FindGlyph. WriteSpriteSheet first lays
 * out labelled sprites in wrapping rows to learn the canvas height, and only then creates the
 * Sheet and draws into it.
 */
#include "packer/sheet.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "packer/packer.h"
#include "platform/host/png_writer.h"

namespace packer {
namespace {

// 3 x 5 label glyphs, rows top to bottom, bit 2 = left column.
struct LabelGlyph {
  char c;
  // One value per row, using only the low three bits, so 7 is a full row.
  std::array<uint8_t, 5> rows;
};
// Looked up by a linear search; characters not listed have no glyph.
constexpr LabelGlyph kLabelFont[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'-', {0, 0, 7, 0, 0}}, {':', {0, 2, 0, 2, 0}}, {'.', {0, 0, 0, 0, 2}}, {',', {0, 0, 0, 2, 4}},
    {'/', {1, 1, 2, 4, 4}}, {'(', {1, 2, 2, 2, 1}}, {')', {4, 2, 2, 2, 4}}, {'#', {5, 7, 5, 7, 5}},
    {'+', {0, 2, 7, 2, 0}}, {'=', {0, 7, 0, 7, 0}}, {'!', {2, 2, 2, 0, 2}}, {'?', {7, 1, 2, 0, 2}},
    {'\'', {2, 2, 0, 0, 0}}, {'"', {5, 5, 0, 0, 0}}, {'x', {0, 5, 2, 5, 0}},
};

const LabelGlyph* FindGlyph(char c) {
  // Lowercase letters draw as capitals, except x, which has its own small glyph for sizes such as
  // 16 x 12. Unlisted characters return null.
  if (c != 'x') c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const LabelGlyph& g : kLabelFont) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

}  // namespace

Sheet::Sheet(int width, int height, art::Rgb background)
    : width_(width), height_(height), rgb_(static_cast<size_t>(width) * height * 3) {
  Fill(0, 0, width, height, background);
}

void Sheet::Pixel(int x, int y, art::Rgb c) {
  // Pixels outside the sheet are dropped, so callers may draw partly off the edge.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  size_t at = (static_cast<size_t>(y) * width_ + x) * 3;
  rgb_[at] = c.r;
  rgb_[at + 1] = c.g;
  rgb_[at + 2] = c.b;
}

void Sheet::Fill(int x, int y, int w, int h, art::Rgb c) {
  // A zero or negative width or height draws nothing.
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) Pixel(xx, yy, c);
  }
}

void Sheet::Text(int x, int y, std::string_view text, art::Rgb colour, int scale) {
  for (char c : text) {
    if (const LabelGlyph* g = FindGlyph(c)) {
      for (int r = 0; r < 5; ++r) {
        for (int b = 0; b < 3; ++b) {
          // b = 0 tests bit 2, the left column, so a row value of 5 sets the two outer columns.
          if (g->rows[r] & (4 >> b)) Fill(x + b * scale, y + r * scale, scale, scale, colour);
        }
      }
    }
    // Every character advances four cells, glyph or not, so spaces and unknown characters leave a
    // gap and TextWidth stays exact.
    x += 4 * scale;
  }
}

void Sheet::Indexed(int x, int y, const art::Image& image, const art::Palette& palette, int scale) {
  for (int yy = 0; yy < image.height; ++yy) {
    for (int xx = 0; xx < image.width; ++xx) {
      // Each source pixel becomes a scale x scale block in its palette colour.
      Fill(x + xx * scale, y + yy * scale, scale, scale, palette[image.at(xx, yy)]);
    }
  }
}

void Sheet::Picture(int x, int y, const art::Picture& picture, int scale) {
  // Wraps the picture's pixels in a 320 x 200 image so Indexed can draw it with the picture's own
  // palette.
  art::Image img(art::kPictureWidth, art::kPictureHeight);
  img.pixels = picture.pixels;
  Indexed(x, y, img, picture.palette, scale);
}

void Sheet::Sprite(int x, int y, const art::Sprite& sprite, const art::Palette& palette, int scale) {
  for (int yy = 0; yy < sprite.height; ++yy) {
    for (int xx = 0; xx < sprite.width; ++xx) {
      int16_t c = sprite.at(xx, yy);
      // Clear cells alternate between two greys by the parity of x + y, one checker square per
      // sprite pixel at any scale.
      art::Rgb colour = c == art::kClear ? (((xx + yy) & 1) ? art::Rgb{96, 96, 104} : art::Rgb{120, 120, 128})
                                         : palette[static_cast<uint8_t>(c)];
      Fill(x + xx * scale, y + yy * scale, scale, scale, colour);
    }
  }
}

void Sheet::Swatch(int x, int y, const art::Palette& palette, int cell) {
  // Draws 16 colours per row, index i at column i % 16. Each block is cell - 1 wide, leaving a
  // one-pixel gap.
  for (int i = 0; i < 256; ++i) Fill(x + (i % 16) * cell, y + (i / 16) * cell, cell - 1, cell - 1, palette[i]);
}

void Sheet::CropHeight(int height) {
  // Only ever shrinks, since the height is clamped to 1..current height. Rows are stored top down,
  // so resizing keeps the top rows.
  height_ = std::clamp(height, 1, height_);
  rgb_.resize(static_cast<size_t>(width_) * height_ * 3);
}

void Sheet::Write(const std::filesystem::path& path) const {
  // WritePng reads width_ x height_ RGB triples straight from rgb_.
  if (!platform::WritePng(path.string(), width_, height_, rgb_.data())) {
    throw PackError("gallery: cannot write " + path.string());
  }
}

void WriteSpriteSheet(const std::filesystem::path& path, std::string_view title,
                      const std::vector<LabelledSprite>& sprites, const art::Palette& palette, int scale,
                      int sheetWidth) {
  // First pass lays out, second draws.
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  const int margin = 8, labelHeight = 10;
  int x = margin, y = 24, rowHeight = 0;
  for (const LabelledSprite& s : sprites) {
    // A slot is as wide as the larger of the scaled sprite and its label, and as tall as the
    // sprite plus the label rows.
    int w = std::max(s.sprite.width * scale, Sheet::TextWidth(s.label));
    int h = s.sprite.height * scale + labelHeight;
    // Wraps when a slot would cross the right margin, but never at the start of a row, so a sprite
    // wider than the sheet still gets a row to itself.
    if (x + w > sheetWidth - margin && x > margin) {
      x = margin;
      y += rowHeight + margin;
      rowHeight = 0;
    }
    places.push_back({x, y});
    x += w + margin;
    rowHeight = std::max(rowHeight, h);
  }
  // The height is known only after layout: the last row's top, plus its tallest slot, plus a
  // margin.
  Sheet sheet(sheetWidth, y + rowHeight + margin);
  sheet.Text(margin, 8, title, {255, 255, 255}, 2);
  for (size_t i = 0; i < sprites.size(); ++i) {
    const LabelledSprite& s = sprites[i];
    sheet.Sprite(places[i].x, places[i].y, s.sprite, palette, scale);
    // The label sits two pixels under the sprite, inside the 10 rows reserved for it.
    sheet.Text(places[i].x, places[i].y + s.sprite.height * scale + 2, s.label);
  }
  sheet.Write(path);
}

}  // namespace packer
