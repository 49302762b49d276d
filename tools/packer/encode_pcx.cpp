// SPDX-License-Identifier: GPL-2.0-or-later
// PCX entries of an exact size. Every row is cut into runs of equal pixels;
// each run has a range of byte costs it can be written in (literals, codes of
// 1..63 pixels), all of them decoding to the same pixels. The smallest cost
// of every run gives the minimal file; the entry is then filled by raising
// run costs, front to back, until the data ends 769 bytes before the end.
#include <algorithm>
#include <string>

#include "packer/encode.h"
#include "packer/slot_budget.h"
#include "resources/byte_order.h"

namespace packer {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kPaletteTail = 769;  // the byte 12 and 768 palette bytes
constexpr int kMaxCount = 63;

struct Run {
  uint8_t value;
  int length;
};

std::vector<Run> RowRuns(const art::Picture& picture, int y) {
  std::vector<Run> runs;
  for (int x = 0; x < art::kPictureWidth; ++x) {
    uint8_t v = picture.at(x, y);
    if (!runs.empty() && runs.back().value == v) {
      ++runs.back().length;
    } else {
      runs.push_back({v, 1});
    }
  }
  return runs;
}

bool Literal(uint8_t value) { return value < 0xC0; }

// A way of writing one run: `literals` single bytes and `codes` count codes
// sharing the remaining pixels.
struct Form {
  int literals = 0;
  int codes = 0;
  int Cost() const { return literals + 2 * codes; }
};

bool FormValid(const Run& run, const Form& f) {
  if (f.literals < 0 || f.literals > run.length) return false;
  if (f.literals > 0 && !Literal(run.value)) return false;
  int coded = run.length - f.literals;
  if (coded == 0) return f.codes == 0;
  return f.codes >= (coded + kMaxCount - 1) / kMaxCount && f.codes <= coded;
}

// The form of the given cost with the fewest literals, if there is one.
bool FormForCost(const Run& run, int cost, Form& out) {
  int maxLiterals = Literal(run.value) ? run.length : 0;
  for (int m = 0; m <= maxLiterals; ++m) {
    if ((cost - m) < 0 || (cost - m) % 2 != 0) continue;
    Form f{m, (cost - m) / 2};
    if (FormValid(run, f)) {
      out = f;
      return true;
    }
  }
  return false;
}

int MinimalCost(const Run& run) {
  int best = 2 * run.length;
  int maxLiterals = Literal(run.value) ? std::min(run.length, 1) : 0;
  for (int m = 0; m <= maxLiterals; ++m) {
    int coded = run.length - m;
    best = std::min(best, m + 2 * ((coded + kMaxCount - 1) / kMaxCount));
  }
  return best;
}

int MaximalCost(const Run& run) { return 2 * run.length; }

void WriteForm(Bytes& out, const Run& run, const Form& f) {
  int coded = run.length - f.literals;
  for (int i = 0; i < f.codes; ++i) {
    int n = coded / f.codes + (i < coded % f.codes ? 1 : 0);
    out.push_back(static_cast<uint8_t>(0xC0 | n));
    out.push_back(run.value);
  }
  for (int i = 0; i < f.literals; ++i) out.push_back(run.value);
}

Bytes Header() {
  Bytes h(kHeaderSize, 0);
  h[0] = 10;  // manufacturer
  h[1] = 5;   // version: 256-colour palette at the end
  h[2] = 1;   // run-length encoding
  h[3] = 8;   // bits per pixel
  WriteLe16(h.data() + 4, 0);
  WriteLe16(h.data() + 6, 0);
  WriteLe16(h.data() + 8, art::kPictureWidth - 1);
  WriteLe16(h.data() + 10, art::kPictureHeight - 1);
  WriteLe16(h.data() + 12, 72);  // DPI
  WriteLe16(h.data() + 14, 72);
  h[65] = 1;  // planes
  WriteLe16(h.data() + 66, art::kPictureWidth);  // bytes per line
  WriteLe16(h.data() + 68, 1);                    // palette info: colour
  return h;
}

std::string SlotText(size_t size) { return std::to_string(size) + " bytes"; }

}  // namespace

size_t MinimalPcxSize(const art::Picture& picture) {
  size_t data = 0;
  for (int y = 0; y < art::kPictureHeight; ++y) {
    for (const Run& r : RowRuns(picture, y)) data += static_cast<size_t>(MinimalCost(r));
  }
  return kHeaderSize + data + kPaletteTail;
}

Bytes EncodePcx(const art::Picture& picture, size_t entrySize, std::string_view asset) {
  if (picture.pixels.size() != static_cast<size_t>(art::kPictureWidth) * art::kPictureHeight) {
    throw PackError(std::string(asset) + ": picture is not 320 x 200");
  }
  std::vector<std::vector<Run>> rows(art::kPictureHeight);
  size_t minimal = 0, maximal = 0;
  for (int y = 0; y < art::kPictureHeight; ++y) {
    rows[y] = RowRuns(picture, y);
    for (const Run& r : rows[y]) {
      minimal += static_cast<size_t>(MinimalCost(r));
      maximal += static_cast<size_t>(MaximalCost(r));
    }
  }
  const size_t fixed = kHeaderSize + kPaletteTail;
  NoteSlotUse(asset, fixed + minimal, entrySize);
  if (entrySize < fixed + minimal) {
    throw PackError(std::string(asset) + ": PCX needs at least " + SlotText(fixed + minimal) +
                    ", its slot holds " + SlotText(entrySize));
  }
  if (entrySize > fixed + maximal) {
    throw PackError(std::string(asset) + ": PCX can grow to at most " + SlotText(fixed + maximal) +
                    ", its slot holds " + SlotText(entrySize));
  }

  // Raise run costs front to back. A run of a value >= 0xC0 only grows in
  // steps of two (split codes), so an odd remainder goes to a literal run.
  size_t growth = entrySize - fixed - minimal;
  std::vector<std::vector<int>> costs(art::kPictureHeight);
  for (int y = 0; y < art::kPictureHeight; ++y) {
    for (const Run& r : rows[y]) costs[y].push_back(MinimalCost(r));
  }
  for (int pass = 0; pass < 2 && growth > 0; ++pass) {
    for (int y = 0; y < art::kPictureHeight && growth > 0; ++y) {
      for (size_t i = 0; i < rows[y].size() && growth > 0; ++i) {
        const Run& r = rows[y][i];
        int room = MaximalCost(r) - costs[y][i];
        int add = static_cast<int>(std::min<size_t>(growth, static_cast<size_t>(room)));
        // First pass: leave one byte of odd growth for a literal run to take.
        while (add > 0) {
          Form f;
          if (FormForCost(r, costs[y][i] + add, f)) break;
          --add;
        }
        costs[y][i] += add;
        growth -= static_cast<size_t>(add);
      }
    }
  }
  if (growth != 0) {
    throw PackError(std::string(asset) + ": PCX cannot be filled to exactly " + SlotText(entrySize) +
                    " (every pixel is 192 or above)");
  }

  Bytes out = Header();
  out.reserve(entrySize);
  for (int y = 0; y < art::kPictureHeight; ++y) {
    for (size_t i = 0; i < rows[y].size(); ++i) {
      Form f;
      FormForCost(rows[y][i], costs[y][i], f);
      WriteForm(out, rows[y][i], f);
    }
  }
  out.push_back(12);
  for (const art::Rgb& c : picture.palette) {
    out.push_back(c.r);
    out.push_back(c.g);
    out.push_back(c.b);
  }
  if (out.size() != entrySize) {
    throw PackError(std::string(asset) + ": PCX came out at " + SlotText(out.size()) + " instead of " +
                    SlotText(entrySize));
  }
  return out;
}

}  // namespace packer
