/*
 * Builds a whole PNG in memory and then writes it to disk. WritePngFile starts each pixel row with
 * filter byte 0 and deflates the rows with zlib. It then puts together the signature, IHDR, any
 * extra chunks, IDAT and IEND, and PutChunk frames each chunk. WritePng and WriteIndexedPng only
 * choose the bytes per pixel, the colour type and the extra chunks. The file is written as path
 * plus ".part" and then renamed to the final name, so a failure leaves nothing under that name.
 */
#include "platform/host/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

namespace platform {
namespace {

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 24));
  out.push_back(static_cast<uint8_t>(value >> 16));
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

// Only the first four characters of type are read. The CRC starts at typeStart because it covers
// the type and the data but not the length field.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  const size_t typeStart = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
  PutBigEndian32(out, static_cast<uint32_t>(crc));
}

// Rows of bytesPerPixel bytes, each led by its filter type; 0 (none) keeps the
// writer simple.
bool WritePngFile(const std::string& path, int width, int height, int bytesPerPixel, uint8_t colourType,
                  const uint8_t* pixels, const std::vector<std::pair<const char*, std::vector<uint8_t>>>& chunks) {
  if (width <= 0 || height <= 0 || pixels == nullptr) return false;
  const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
  std::vector<uint8_t> raw;
  // Each row gains one filter byte, so a 320 x 200 RGB picture gives (960 + 1) x 200 = 192200 raw
  // bytes.
  raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const uint8_t* row = pixels + rowBytes * static_cast<size_t>(y);
    raw.insert(raw.end(), row, row + rowBytes);
  }
  // compressBound gives the worst-case deflated size. compress2 at level 6 then replaces
  // packedSize with the real length, which the resize below uses to trim the buffer.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
    return false;
  }
  packed.resize(packedSize);

  std::vector<uint8_t> header;
  PutBigEndian32(header, static_cast<uint32_t>(width));
  PutBigEndian32(header, static_cast<uint32_t>(height));
  header.push_back(8);  // bits per channel or index
  header.push_back(colourType);
  header.push_back(0);  // deflate
  header.push_back(0);  // adaptive filtering
  header.push_back(0);  // no interlace

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(file, "IHDR", header);
  for (const auto& [type, data] : chunks) PutChunk(file, type, data);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});
  // Written under a temporary name first, so a failed write leaves no
  // truncated picture behind.
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgb) {
  // Colour type 2 is truecolour RGB at 3 bytes a pixel, with no extra chunks.
  return WritePngFile(path, width, height, 3, 2, rgb, {});
}

bool WriteIndexedPng(const std::string& path, int width, int height, const uint8_t* indices,
                     const uint8_t* palette, const uint8_t* alpha) {
  if (palette == nullptr) return false;
  std::vector<std::pair<const char*, std::vector<uint8_t>>> chunks;
  chunks.emplace_back("PLTE", std::vector<uint8_t>(palette, palette + 768));
  if (alpha != nullptr) chunks.emplace_back("tRNS", std::vector<uint8_t>(alpha, alpha + 256));
  // Colour type 3 is indexed at one byte a pixel. PLTE always takes 768 palette bytes, and tRNS is
  // added only when alpha is given.
  return WritePngFile(path, width, height, 1, 3, indices, chunks);
}

}  // namespace platform
