// A minimal PNG writer for 8-bit RGB pictures: screenshots of the headless
// PC and the asset packer's contact sheets.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Writes width x height pixels of packed RGB (3 bytes a pixel, row-major,
// top row first) as a PNG file. Returns false (and leaves no partial file
// under the name) when the picture is empty or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgb);

}  // namespace platform
