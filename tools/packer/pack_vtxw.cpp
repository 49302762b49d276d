// SPDX-License-Identifier: GPL-2.0-or-later
// VTXW.DAT: the twelve effects synthesised from assets/effects/, each a
// complete WAVE file of exactly its slot's size.
#include <fstream>
#include <iterator>

#include "packer/packer.h"
#include "sound/effect_synth.h"
#include "sound/sound_tables.h"

namespace packer {

// Reads each recipe from assets/effects in table order, synthesises a WAVE of exactly its slot's
// size and appends it. EffectError is rethrown as PackError so that main reports it like any other
// packing failure.
void PackVtxw(const std::filesystem::path& dir) {
  static constexpr const char* kRecipes[sound::kEffectCount] = {
      "01_patriot_airburst.fx", "02_launch_whoosh.fx", "03_bomb_ground.fx", "04_menu_click.fx",
      "05_scud_impact.fx",      "06_menu_confirm.fx",  "07_jet_flyby.fx",   "08_count_tick.fx",
      "09_pistol.fx",           "10_rifle.fx",         "11_m16.fx",         "12_m60.fx"};
  Bytes out;
  for (int i = 0; i < sound::kEffectCount; ++i) {
    const auto path = std::filesystem::path(VANTORIX_ASSETS_DIR) / "effects" / kRecipes[i];
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PackError("cannot read " + path.string());
    // Reads the whole recipe file into a string.
    const std::string recipe{std::istreambuf_iterator<char>(in), {}};
    try {
      const auto wave = effects::SynthesiseEffect(recipe, "effect " + std::to_string(i + 1) + " (" + kRecipes[i] + ")",
                                                  sound::EffectSizeTable[i].size);
      out.insert(out.end(), wave.begin(), wave.end());
    } catch (const effects::EffectError& e) {
      throw PackError(e.what());
    }
  }
  // The joined effects must total kVtxwBytes, the sound table's size for the file.
  WriteDataFile(dir, "VTXW.DAT", out, sound::kVtxwBytes);
}

}  // namespace packer
