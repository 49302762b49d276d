// A minimal PNG writer for 8-bit RGB and indexed pictures: screenshots of the
// headless PC, the asset packer's contact sheets and its paintable art.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Writes width x height pixels of packed RGB (3 bytes a pixel, row-major,
// top row first) as a PNG file. Returns false (and leaves no partial file
// under the name) when the picture is empty or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgb);

// Writes width x height palette indices (one byte a pixel) with a 256-entry
// RGB palette (768 bytes) and, when alpha is given, its 256 alpha values as a
// tRNS chunk. Same failure rule as WritePng.
bool WriteIndexedPng(const std::string& path, int width, int height, const uint8_t* indices,
                     const uint8_t* palette, const uint8_t* alpha);

}  // namespace platform
