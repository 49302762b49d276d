// The nine data files with their exact sizes, in the order the start-up
// check looks at them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct DataFile {
  std::string_view name;
  uint32_t size;
};

inline constexpr std::array<DataFile, 9> kDataFiles = {{
    {"VTX.DAT", 14101},
    {"VTX1.DAT", 6305},
    {"VTX4.DAT", 119833},
    {"VTXB.DAT", 261603},
    {"VTXI.DAT", 94656},
    {"VTXM.DAT", 51058},
    {"VTXP.DAT", 137287},
    {"VTXS.DAT", 473524},
    {"VTXW.DAT", 95428},
}};
