/*
 * Reads a palette PNG into row-major palette indices, a palette and a per-index transparency flag,
 * and writes such a picture back through the host PNG writer. Reading checks the signature and
 * then walks the chunks, checking each checksum and requiring IHDR first. It gathers PLTE, tRNS
 * and every IDAT until IEND, then inflates the pixel data with zlib, undoes the row filters and
 * unpacks 1, 2, 4 or 8-bit indices. Every failure throws PackError starting with the file's path,
 * and so does any index beyond the palette.
 */
#include "packer/indexed_png.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "packer/packer.h"
#include "platform/host/png_writer.h"

namespace packer {
namespace {

// Reads four bytes most significant first, the order PNG uses for chunk lengths, image sizes and
// checksums.
uint32_t BigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}

// Returns whichever of left (a), above (b) or upper-left (c) is nearest to a+b-c, preferring a,
// then b, on ties. Example a=10, b=20, c=15: p=15, pa=5, pb=5, pc=0, so c is returned.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the five row filters in place; bpp is 1 for every indexed depth.
void Unfilter(std::vector<uint8_t>& raw, size_t rowBytes, int height, const std::string& name) {
  // The row above the first row counts as all zeros, so filters 2 to 4 see b=c=0 on row 0.
  std::vector<uint8_t> previous(rowBytes, 0);
  for (int y = 0; y < height; ++y) {
    // Each stored row is one filter byte followed by rowBytes pixel bytes.
    uint8_t* row = raw.data() + static_cast<size_t>(y) * (rowBytes + 1);
    const uint8_t filter = row[0];
    uint8_t* px = row + 1;
    for (size_t i = 0; i < rowBytes; ++i) {
      // With one byte per pixel the left neighbour is simply the previous byte; at i=0 both left
      // and upper-left count as 0.
      const int a = i > 0 ? px[i - 1] : 0, b = previous[i], c = i > 0 ? previous[i - 1] : 0;
      int add = 0;
      switch (filter) {
        case 0: add = 0; break;
        case 1: add = a; break;
        case 2: add = b; break;
        // Integer division of the sum; a+b is at most 510, so int holds it before halving.
        case 3: add = (a + b) / 2; break;
        case 4: add = Paeth(a, b, c); break;
        default: throw PackError(name + ": row " + std::to_string(y) + " has an unknown filter " + std::to_string(filter));
      }
      // The sum wraps modulo 256 through the cast, as the filters require.
      px[i] = static_cast<uint8_t>(px[i] + add);
    }
    // Keeps the reconstructed row, not the filtered bytes, because the next row predicts from
    // reconstructed values.
    previous.assign(px, px + rowBytes);
  }
}

}  // namespace

IndexedPng ReadIndexedPng(const std::filesystem::path& path) {
  const std::string name = path.string();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PackError(name + ": cannot be read");
  // The whole file is held in memory; chunk parsing indexes into this buffer.
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin()))
    throw PackError(name + ": not a PNG file");

  IndexedPng png;
  int depth = 0;
  int colours = 0;
  bool header = false, end = false;
  std::vector<uint8_t> packed;
  size_t at = 8;
  while (!end) {
    // Twelve bytes is the length, type and checksum of an empty chunk; this also catches a file
    // that ends before IEND.
    if (file.size() - at < 12) throw PackError(name + ": ends inside a chunk");
    const uint32_t length = BigEndian32(&file[at]);
    // Compares the length with what remains after the 12-byte frame, so the data and its checksum
    // lie inside the buffer.
    if (length > file.size() - at - 12) throw PackError(name + ": a chunk runs past the end of the file");
    const uint8_t* type = &file[at + 4];
    const uint8_t* data = type + 4;
    // The checksum covers the type and the data (length+4 bytes), not the length field.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, length + 4);
    if (crc != BigEndian32(data + length)) throw PackError(name + ": damaged (a chunk's checksum is wrong)");
    const std::string kind(type, type + 4);
    if (kind == "IHDR") {
      if (length != 13) throw PackError(name + ": damaged header");
      png.width = static_cast<int>(BigEndian32(data));
      png.height = static_cast<int>(BigEndian32(data + 4));
      // Byte 8 is the bit depth, byte 9 the colour type (3 is palette) and byte 12 the interlace
      // method.
      depth = data[8];
      if (data[9] != 3)
        throw PackError(name + ": must be an indexed-colour (palette) PNG; save it with an indexed palette");
      if (depth != 1 && depth != 2 && depth != 4 && depth != 8) throw PackError(name + ": bad bit depth");
      if (data[12] != 0) throw PackError(name + ": interlaced; save it without interlacing");
      // The 4096 cap keeps width*height and rowBytes small.
      if (png.width <= 0 || png.height <= 0 || png.width > 4096 || png.height > 4096)
        throw PackError(name + ": size " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                        " is out of range");
      header = true;
    } else if (!header) {
      throw PackError(name + ": damaged (no header first)");
    } else if (kind == "PLTE") {
      // At most 256 three-byte entries; entries past the given count keep their default.
      if (length % 3 != 0 || length > 768) throw PackError(name + ": damaged palette");
      for (uint32_t i = 0; i < length / 3; ++i) png.palette[i] = {data[3 * i], data[3 * i + 1], data[3 * i + 2]};
      colours = static_cast<int>(length / 3);
    } else if (kind == "tRNS") {
      // Only alpha 0 marks an index clear, so partial alpha counts as opaque; indices beyond the
      // tRNS length stay not clear.
      for (uint32_t i = 0; i < length && i < 256; ++i) png.clear[i] = data[i] == 0;
    } else if (kind == "IDAT") {
      // The IDAT chunks join into one zlib stream.
      packed.insert(packed.end(), data, data + length);
    } else if (kind == "IEND") {
      // Other chunk kinds are skipped, and nothing after IEND is read.
      end = true;
    }
    at += 12 + length;
  }
  // Checked only after IEND, so a tRNS before PLTE is still accepted.
  if (colours == 0) throw PackError(name + ": has no palette");

  // Bits per row round up to whole bytes; width 5 at depth 2 is 10 bits, so 2 bytes.
  const size_t rowBytes = (static_cast<size_t>(png.width) * depth + 7) / 8;
  std::vector<uint8_t> raw((rowBytes + 1) * static_cast<size_t>(png.height));
  uLongf rawSize = raw.size();
  // Inflating must give exactly one filter byte plus rowBytes per row; a shorter result or a zlib
  // error fails.
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    throw PackError(name + ": damaged pixel data");
  Unfilter(raw, rowBytes, png.height, name);

  png.indices.resize(static_cast<size_t>(png.width) * png.height);
  // Pixels sit most significant first in each byte. At depth 2, perByte is 4 and mask is 3; x=5
  // reads byte 1 with shift (4-1-1)*2=4.
  const int perByte = 8 / depth;
  const int mask = (1 << depth) - 1;
  for (int y = 0; y < png.height; ++y) {
    const uint8_t* row = raw.data() + static_cast<size_t>(y) * (rowBytes + 1) + 1;
    for (int x = 0; x < png.width; ++x) {
      const int shift = (perByte - 1 - x % perByte) * depth;
      const int index = row[x / perByte] >> shift & mask;
      // An index at or past the palette count has no colour, so it is rejected.
      if (index >= colours)
        throw PackError(name + ": the pixel at " + std::to_string(x) + ", " + std::to_string(y) + " is colour " +
                        std::to_string(index) + ", beyond its palette of " + std::to_string(colours));
      png.indices[static_cast<size_t>(y) * png.width + x] = static_cast<uint8_t>(index);
    }
  }
  return png;
}

void WriteIndexedPng(const std::filesystem::path& path, const IndexedPng& png) {
  // All 256 palette entries are always passed; alpha is 0 for clear indices and 255 otherwise.
  uint8_t palette[768], alpha[256];
  bool anyClear = false;
  for (int i = 0; i < 256; ++i) {
    palette[3 * i] = png.palette[i].r;
    palette[3 * i + 1] = png.palette[i].g;
    palette[3 * i + 2] = png.palette[i].b;
    alpha[i] = png.clear[i] ? 0 : 255;
    anyClear = anyClear || png.clear[i];
  }
  // The alpha table is passed only when some index is clear, otherwise nullptr.
  if (!platform::WriteIndexedPng(path.string(), png.width, png.height, png.indices.data(), palette,
                                 anyClear ? alpha : nullptr))
    throw PackError("cannot write " + path.string());
}

}  // namespace packer
