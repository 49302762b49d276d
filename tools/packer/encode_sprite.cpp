// SPDX-License-Identifier: GPL-2.0-or-later
// Run-list sprites of an exact size. The minimal encoding has one run per
// stretch of drawn cells in a row. Growth that leaves the picture unchanged:
//   - split a run in two, the first part running on over the start of the
//     second (which is drawn later and covers it): +3 .. +n+2 bytes;
//   - a run drawing again pixels that some run draws identically: +4 .. +n+3.
// Neither can give 1 or 2 bytes. Then one cell is changed: a clear cell next
// to a run takes the colour of that run's end (filling a one-cell gap between
// two runs merges them), or, failing that, a run's end cell is cleared. Among
// the changes that make the slot reachable, the one with most like-coloured
// neighbours is taken (a filled notch shows least), then the top-most,
// left-most one.
#include <algorithm>
#include <optional>
#include <string>

#include "packer/encode.h"
#include "packer/slot_budget.h"
#include "resources/byte_order.h"

namespace packer {
namespace {

struct Run {
  int dx = 0;
  int dy = 0;
  std::vector<uint8_t> pixels;
};

std::string Name(std::string_view asset) { return std::string(asset); }

void Validate(const art::Sprite& s, std::string_view asset) {
  if (s.width <= 0 || s.height <= 0 || s.cells.size() != static_cast<size_t>(s.width) * s.height) {
    throw PackError(Name(asset) + ": sprite has no cells");
  }
  if (s.width > 255) {
    throw PackError(Name(asset) + ": sprite is " + std::to_string(s.width) +
                    " pixels wide; runs start at columns 0..254");
  }
  if (s.height > 256) {
    throw PackError(Name(asset) + ": sprite is " + std::to_string(s.height) + " rows high; at most 256");
  }
  int w = s.advance < 0 ? s.width : s.advance;
  if (w > 255) throw PackError(Name(asset) + ": sprite width byte " + std::to_string(w) + " is above 255");
  bool any = false;
  for (int16_t c : s.cells) {
    if (c == art::kClear) continue;
    if (c < 0 || c > 255) throw PackError(Name(asset) + ": sprite cell colour " + std::to_string(c));
    any = true;
  }
  if (!any) throw PackError(Name(asset) + ": sprite draws no pixel (a sprite needs at least one run)");
}

std::vector<Run> MinimalRuns(const art::Sprite& s) {
  std::vector<Run> runs;
  for (int y = 0; y < s.height; ++y) {
    int x = 0;
    while (x < s.width) {
      if (s.at(x, y) == art::kClear) {
        ++x;
        continue;
      }
      Run r{x, y, {}};
      while (x < s.width && s.at(x, y) != art::kClear && r.pixels.size() < 255) {
        r.pixels.push_back(static_cast<uint8_t>(s.at(x, y)));
        ++x;
      }
      runs.push_back(std::move(r));
    }
  }
  return runs;
}

size_t RunsSize(const std::vector<Run>& runs) {
  size_t size = 3;  // header and end mark
  for (const Run& r : runs) size += 3 + r.pixels.size();
  return size;
}

// How a growth is made of at most one overlapping split (s bytes, 0 for none)
// and k repeated runs of total r bytes.
struct Plan {
  int split = 0;
  int repeats = 0;
  int repeatBytes = 0;
};

// Longest run length decides what the growth operations can add.
std::optional<Plan> PlanGrowth(size_t growth, int longest) {
  if (growth == 0) return Plan{};
  const int g = static_cast<int>(std::min<size_t>(growth, 1u << 30));
  auto repeatsFor = [&](int r) -> std::optional<int> {
    if (r == 0) return 0;
    // k repeats cover [4k, k(longest + 3)].
    int kMin = (r + longest + 2) / (longest + 3);
    int kMax = r / 4;
    if (kMin <= kMax) return kMin;
    return std::nullopt;
  };
  if (auto k = repeatsFor(g)) return Plan{0, *k, g};
  if (longest >= 2) {
    for (int s = 3; s <= longest + 2 && s <= g; ++s) {
      if (auto k = repeatsFor(g - s)) return Plan{s, *k, g - s};
    }
  }
  return std::nullopt;
}

int Longest(const std::vector<Run>& runs) {
  int longest = 0;
  for (const Run& r : runs) longest = std::max(longest, static_cast<int>(r.pixels.size()));
  return longest;
}

// Applies a plan to the minimal runs: the split and the repeats go to the
// first of the longest runs.
std::vector<Run> ApplyPlan(std::vector<Run> runs, const Plan& plan) {
  const int longest = Longest(runs);
  size_t at = 0;
  while (static_cast<int>(runs[at].pixels.size()) != longest) ++at;
  const Run base = runs[at];
  std::vector<Run> extra;
  if (plan.split > 0) {
    // First part: pixel 0 plus k = split - 3 pixels over the second part.
    const int overlap = plan.split - 3;
    Run first{base.dx, base.dy, {base.pixels.begin(), base.pixels.begin() + 1 + overlap}};
    Run second{base.dx + 1, base.dy, {base.pixels.begin() + 1, base.pixels.end()}};
    runs[at] = first;
    extra.push_back(second);
  }
  for (int i = 0; i < plan.repeats; ++i) {
    int bytes = plan.repeatBytes / plan.repeats + (i < plan.repeatBytes % plan.repeats ? 1 : 0);
    int len = bytes - 3;
    extra.push_back(Run{base.dx, base.dy, {base.pixels.begin(), base.pixels.begin() + len}});
  }
  runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(at) + 1, extra.begin(), extra.end());
  return runs;
}

// One-cell changes, best first.
struct Change {
  int x, y;
  int16_t colour;  // kClear for a trimmed end
  int score;
};

int LikeNeighbours(const art::Sprite& s, int x, int y, int16_t colour) {
  int n = 0;
  for (int yy = y - 1; yy <= y + 1; ++yy) {
    for (int xx = x - 1; xx <= x + 1; ++xx) {
      if ((xx == x && yy == y) || xx < 0 || yy < 0 || xx >= s.width || yy >= s.height) continue;
      if (s.at(xx, yy) == colour) n += 2;
      else if (s.at(xx, yy) != art::kClear && colour != art::kClear) n += 1;
    }
  }
  return n;
}

// originalWidth: cells at or right of it lie outside the artist's grid and
// are taken only when nothing inside works.
std::vector<Change> Changes(const art::Sprite& s, int originalWidth) {
  std::vector<Change> out;
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      int16_t c = s.at(x, y);
      int16_t left = x > 0 ? s.at(x - 1, y) : art::kClear;
      int16_t right = x + 1 < s.width ? s.at(x + 1, y) : art::kClear;
      if (c == art::kClear) {
        // Extend the run on the left (its last pixel), else the run on the right.
        int16_t colour = left != art::kClear ? left : right;
        if (colour != art::kClear) {
          int outside = x >= originalWidth ? 500 : 0;
          out.push_back({x, y, colour, 1000 - outside + LikeNeighbours(s, x, y, colour)});
        }
      } else if (left == art::kClear || right == art::kClear) {
        // Trimming an end: keep it behind every extension; prefer cells with
        // few drawn neighbours (a lone tip).
        out.push_back({x, y, art::kClear, 100 + LikeNeighbours(s, x, y, art::kClear)});
      }
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const Change& a, const Change& b) { return a.score > b.score; });
  return out;
}

Bytes Serialise(const art::Sprite& s, const std::vector<Run>& runs, uint8_t second) {
  Bytes out;
  out.push_back(static_cast<uint8_t>(s.advance));
  out.push_back(second);
  for (const Run& r : runs) {
    out.push_back(static_cast<uint8_t>(r.dx));
    out.push_back(static_cast<uint8_t>(r.dy));
    out.push_back(static_cast<uint8_t>(r.pixels.size()));
    out.insert(out.end(), r.pixels.begin(), r.pixels.end());
  }
  out.push_back(255);
  return out;
}

bool AnyDrawn(const art::Sprite& s) {
  return std::any_of(s.cells.begin(), s.cells.end(), [](int16_t c) { return c != art::kClear; });
}

}  // namespace

size_t MinimalRunSpriteSize(const art::Sprite& sprite) {
  Validate(sprite, "sprite");
  return RunListSize(sprite);
}

size_t RunListSize(const art::Sprite& sprite) { return RunsSize(MinimalRuns(sprite)); }

Bytes EncodeRunSprite(const art::Sprite& sprite, size_t slotSize, std::string_view asset,
                      uint8_t secondHeaderByte) {
  Validate(sprite, asset);
  // A working copy a few columns wider (clear), so that even a sprite that
  // fills its grid has cells to grow into; the width byte stays.
  art::Sprite s(std::min(sprite.width + 4, 255), sprite.height);
  s.advance = sprite.advance < 0 ? sprite.width : sprite.advance;
  for (int y = 0; y < sprite.height; ++y) {
    for (int x = 0; x < sprite.width; ++x) s.at(x, y) = sprite.at(x, y);
  }
  std::vector<Run> runs = MinimalRuns(s);
  const size_t minimal = RunsSize(runs);
  NoteSlotUse(asset, minimal, slotSize);
  if (slotSize < minimal) {
    throw PackError(Name(asset) + ": sprite needs at least " + std::to_string(minimal) +
                    " bytes, its slot holds " + std::to_string(slotSize));
  }
  std::optional<Plan> plan = PlanGrowth(slotSize - minimal, Longest(runs));
  // Growth the runs cannot give: change one cell (rarely more, for a sprite
  // of a pixel or two) and plan again.
  for (int changed = 0; !plan && changed < 4; ++changed) {
    std::optional<art::Sprite> best;
    for (const Change& c : Changes(s, sprite.width)) {
      art::Sprite t = s;
      t.at(c.x, c.y) = c.colour;
      if (!AnyDrawn(t)) continue;
      std::vector<Run> r = MinimalRuns(t);
      size_t size = RunsSize(r);
      if (size > slotSize) continue;
      if (auto p = PlanGrowth(slotSize - size, Longest(r))) {
        s = t;
        runs = std::move(r);
        plan = p;
        break;
      }
      if (!best && c.colour != art::kClear) best = t;  // grow one pixel and try again
    }
    if (!plan) {
      if (!best) break;
      s = *best;
      runs = MinimalRuns(s);
      if (RunsSize(runs) <= slotSize) plan = PlanGrowth(slotSize - RunsSize(runs), Longest(runs));
    }
  }
  if (!plan) {
    throw PackError(Name(asset) + ": sprite of " + std::to_string(minimal) +
                    " bytes cannot be filled to its slot of " + std::to_string(slotSize));
  }
  Bytes out = Serialise(s, ApplyPlan(std::move(runs), *plan), secondHeaderByte);
  if (out.size() != slotSize) {
    throw PackError(Name(asset) + ": sprite came out at " + std::to_string(out.size()) + " bytes, slot " +
                    std::to_string(slotSize));
  }
  return out;
}

Bytes EncodeImageBlock(const art::Image& image, size_t stride, std::string_view asset) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
    throw PackError(Name(asset) + ": image has no pixels");
  }
  const size_t need = 4 + image.pixels.size();
  NoteSlotUse(asset, need, stride);
  if (need > stride) {
    throw PackError(Name(asset) + ": image of " + std::to_string(image.width) + " x " +
                    std::to_string(image.height) + " needs " + std::to_string(need) + " bytes, its slot holds " +
                    std::to_string(stride));
  }
  if (image.width > 65536 || image.height > 65536) throw PackError(Name(asset) + ": image too large");
  Bytes out(stride, 0);
  WriteLe16(out.data(), static_cast<uint16_t>(image.width - 1));
  WriteLe16(out.data() + 2, static_cast<uint16_t>(image.height - 1));
  std::copy(image.pixels.begin(), image.pixels.end(), out.begin() + 4);
  return out;
}

}  // namespace packer
