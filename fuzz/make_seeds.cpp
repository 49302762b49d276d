// Cuts the seed corpora of the fuzz targets from the packed data files: each
// target starts from what the game really reads, laid out the way its
// harness takes its input. Also writes the reproducers of earlier findings.
//
//   vantorix_fuzz_seeds --game=<folder with the nine data files> --out=<folder>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "combat/combat_data.h"
#include "platform/host/platform_options.h"
#include "resources/data_layout.h"
#include "scoring/hall_of_fame.h"
#include "scud/scud_data.h"
#include "sound/sound_tables.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Set once by main from --game= and --out= before any seed is cut; ReadData reads from the first,
// Write writes under the second.
fs::path gameFolder, outFolder;
// Counts every seed file Write has produced, for the closing summary.
int written = 0;

// Every check in this tool ends the whole run here with exit status 1; seeds already written stay
// in the out folder until the next run clears it.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "vantorix_fuzz_seeds: %s\n", message.c_str());
  std::exit(1);
}

// Reads the whole file and insists on the exact size the game checks; Part bounds nothing, so the
// fixed offsets cut from these bytes below rely on that size.
Bytes ReadData(std::string_view name) {
  const fs::path path = gameFolder / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path.string());
  Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() != DataFileSize(name)) Fail(path.string() + " does not have the size the game checks");
  return bytes;
}

// Copies size bytes from offset; the caller keeps offset + size within the file, since nothing
// here checks it.
Bytes Part(const Bytes& file, uint32_t offset, uint32_t size) {
  return {file.begin() + offset, file.begin() + offset + size};
}

// Joins the parts in the order given, so a seed's layout is the order of its parts.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Two bytes, low first: 300 (0x12C) gives 0x2C, 0x01.
Bytes Le16(int v) { return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF)}; }

// One seed per call, in a folder named by its target and created on demand; an existing file of
// the same name is overwritten, and a failed write stops the run.
void Write(const std::string& target, const std::string& name, const Bytes& bytes) {
  const fs::path folder = outFolder / target;
  fs::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) Fail("cannot write " + (folder / name).string());
  ++written;
}

// The text's bytes only, with no terminator added.
void WriteText(const std::string& target, const std::string& name, std::string_view text) {
  Write(target, name, Bytes(text.begin(), text.end()));
}

// Sprite slots: each sprite runs from its start to the next start in the
// block (the last to the block's end).
template <typename Starts>
void SpriteSeeds(const std::string& prefix, const Bytes& block, const Starts& starts, int& mode) {
  // Sorting and dropping repeats turns the starts into slot bounds: several entries sharing one
  // start yield one seed, and each slot ends where the next larger start begins.
  std::vector<uint32_t> sorted(starts.begin(), starts.end());
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  for (size_t i = 0; i < sorted.size(); ++i) {
    // With starts 0, 40 and 90 in a 120-byte block the slots are 0 to 40, 40 to 90 and 90 to 120.
    const uint32_t end = i + 1 < sorted.size() ? sorted[i + 1] : static_cast<uint32_t>(block.size());
    // The header run_sprite reads: a mode byte, then x 100 and y 60; mode is shared by every call
    // through the reference, so successive seeds cycle through plain, mirrored and clipped drawing
    // (0, 1, 2).
    const Bytes header = Cat({{static_cast<uint8_t>(mode++ % 3)}, Le16(100), Le16(60)});
    // Named by the slot's start offset within its block.
    Write("run_sprite", prefix + "_" + std::to_string(sorted[i]), Cat({header, Part(block, sorted[i], end - sorted[i])}));
  }
}

void PictureSeeds(const Bytes& vtxs, const Bytes& vtxb) {
  auto entries = [](const Bytes& file, const auto& directory, const std::string& prefix) {
    for (size_t i = 0; i < directory.size(); ++i) {
      // Entries no larger than the palette are not written as seeds.
      if (directory[i].size <= kPicturePaletteSize) continue;
      Write("picture_decoder", prefix + std::to_string(i + 1), Part(file, directory[i].offset, directory[i].size));
    }
  };
  entries(vtxs, vtxs::PictureDirectory, "vtxs_");
  entries(vtxb, vtxb::PictureDirectory, "vtxb_");
}

void SpriteAndImageSeeds(const Bytes& vtx, const Bytes& vtx1, const Bytes& vtxi, const Bytes& vtx4) {
  int mode = 0;
  const Bytes font = Part(vtx, vtx::kFontOffset, vtx::kFontSize);
  // The font opens with a table of 256 two-byte offsets, low byte first, one per character; only
  // offsets past that table and inside the font count as glyph starts, and the set drops codes
  // that share a glyph.
  std::set<uint32_t> glyphs;
  for (int c = 0; c < 256; ++c) {
    const uint32_t at = font[2 * c] | font[2 * c + 1] << 8;
    if (at >= vtx::kGlyphTableSize && at < vtx::kFontSize) glyphs.insert(at);
  }
  SpriteSeeds("glyph", font, glyphs, mode);
  // A single start at 0 makes the whole block one slot.
  SpriteSeeds("pointer", Part(vtx, vtx::kPointerOffset, vtx::kPointerSize), std::vector<uint32_t>{0}, mode);
  SpriteSeeds("marker", Part(vtx, vtx::kMarkerOffset, vtx::kMarkerSize), std::vector<uint32_t>{0}, mode);
  SpriteSeeds("flag", Part(vtx, vtx::kFlagOffset, vtx::kFlagSize), std::vector<uint32_t>{0}, mode);
  SpriteSeeds("icon", Part(vtx, vtx::kIconsOffset, vtx::kIconsSize), vtx::IconOffsets, mode);
  SpriteSeeds("settlement", Part(vtxi, vtxi::kSettlementBankOffset, vtxi::kSettlementBankSize),
              vtxi::SettlementOffsets, mode);
  SpriteSeeds("scenery", Part(vtxi, vtxi::kSceneryBankOffset, vtxi::kSceneryBankSize), vtxi::SceneryOffsets, mode);
  SpriteSeeds("scud", Part(vtx1, vtx1::kScudBlock.offset, vtx1::kScudBlock.size), vtx1::ScudBlockSprites, mode);
  SpriteSeeds("patriot", Part(vtx1, vtx1::kPatriotBlock.offset, vtx1::kPatriotBlock.size),
              vtx1::PatriotBlockSprites, mode);
  SpriteSeeds("chopper", Part(vtx1, vtx1::kChopperBlock.offset, vtx1::kChopperBlock.size), vtx1::ChopperOffsets,
              mode);
  SpriteSeeds("jet", Part(vtx1, vtx1::kJetBlock.offset, vtx1::kJetBlock.size), vtx1::JetOffsets, mode);
  // Each lane's soldier sheet, cut with that lane's own offset table.
  for (int lane = 0; lane < combat::kLaneCount; ++lane) {
    const combat::FileBlock& b = combat::kSoldierSheetBlocks[lane];
    SpriteSeeds("soldier" + std::to_string(lane), Part(vtx4, b.offset, b.length), combat::kSoldierOffsets[lane],
                mode);
  }
  // The near prop and every far prop share the props block, so their offsets together bound each
  // other's slots.
  std::vector<uint32_t> props{combat::kNearPropOffset};
  for (const combat::FarProp& p : combat::kFarProps) props.push_back(p.offset);
  SpriteSeeds("prop", Part(vtx4, combat::kPropsBlock.offset, combat::kPropsBlock.length), props, mode);
  std::vector<uint32_t> icons;
  // One slot per weapon icon; SpriteSeeds drops icons that share an offset.
  for (const combat::Weapon& w : combat::kWeapons) icons.push_back(w.iconOffset);
  SpriteSeeds("weapon", Part(vtx4, combat::kWeaponIconBlock.offset, combat::kWeaponIconBlock.length), icons, mode);

  // Image blocks as the posts put them: from the image's offset to the end of its sheet.
  auto postImages = [&](const combat::FileBlock& sheet, const combat::FrameTable& frames, const auto& posts,
                        const std::string& prefix) {
    // Every offset used by a frame row or as a post's empty image, each once; each seed is x 120,
    // y 40, then the bytes from the image to the end of its sheet.
    std::set<uint32_t> offsets;
    for (const auto& row : frames) offsets.insert(row.begin(), row.end());
    for (const combat::PostPlacement& p : posts) offsets.insert(p.emptyImage);
    for (const uint32_t at : offsets) {
      Write("image_block", prefix + std::to_string(at),
            Cat({Le16(120), Le16(40), Part(vtx4, sheet.offset + at, sheet.length - at)}));
    }
  };
  postImages(combat::kPostSheetBlocks[0], combat::kLayout1Frames, combat::kLayout1Posts, "posts1_");
  postImages(combat::kPostSheetBlocks[2], combat::kLayout3Frames, combat::kLayout3Posts, "posts3_");
  // The order screen's two images carry their own positions and exactly kOrderImageSize bytes
  // each.
  Write("image_block", "order1",
        Cat({Le16(vtx::kOrderImage1X), Le16(vtx::kOrderImageY), Part(vtx, vtx::kOrderImage1Offset, vtx::kOrderImageSize)}));
  Write("image_block", "order2",
        Cat({Le16(vtx::kOrderImage2X), Le16(vtx::kOrderImageY), Part(vtx, vtx::kOrderImage2Offset, vtx::kOrderImageSize)}));

  // The font with texts the game draws.
  int n = 0;
  // Each font seed: a length byte (every one of these texts is shorter than 256), the text, x 160,
  // y 90, a byte alternating 0 and 1, then the whole font.
  for (std::string_view text : {"Vantorix", "Men Across: 12", "Hall of Fame", "- Most Difficult", "1,234,567"}) {
    const Bytes header = Cat({{static_cast<uint8_t>(text.size())}, Bytes(text.begin(), text.end()), Le16(160),
                              Le16(90), {static_cast<uint8_t>(n % 2)}});
    Write("font", "text" + std::to_string(n++), Cat({header, font}));
  }
}

void BlockSeeds(const Bytes& vtx1, const Bytes& vtxi, const Bytes& vtx4) {
  // The first impact's column is 40 + (60 k mod 280), within 40 to 319 and different per layout: k
  // = 5 gives 300 mod 280 = 20, so column 60; the other three stay at 160, 300 and 0.
  for (int k = 0; k < vtx1::kLayoutCount; ++k) {
    // Then four impacts: column, and scud (0) or bomb (1).
    const Bytes impacts = Cat({Le16(40 + 60 * k % 280), {0}, Le16(160), {1}, Le16(300), {0}, Le16(0), {1}});
    // The layout record takes exactly kLayoutSize bytes, the block scud_layout reads first, with
    // the impacts after it.
    Write("scud_layout", "layout" + std::to_string(k + 1),
          Cat({Part(vtx1, vtx1::LayoutOffset(k), vtx1::kLayoutSize), impacts}));
  }
  // The harnesses' choice byte, their 24 parameter bytes, then the block.
  auto choice = [](int i) { return Cat({{static_cast<uint8_t>(i)}, Bytes(24, 0)}); };
  // In the order of scud_sheets' block table: choice byte i selects block i there, so the seed
  // holds exactly that block's bytes.
  const Bytes scudBlocks[] = {
      Part(vtx1, vtx1::kScudBlock.offset, vtx1::kScudBlock.size),
      Part(vtx1, vtx1::kPatriotBlock.offset, vtx1::kPatriotBlock.size),
      Part(vtx1, vtx1::kChopperBlock.offset, vtx1::kChopperBlock.size),
      Part(vtx1, vtx1::kJetBlock.offset, vtx1::kJetBlock.size),
      Part(vtxi, vtxi::kSettlementBankOffset, vtxi::kSettlementBankSize),
      Part(vtxi, vtxi::kSceneryBankOffset, vtxi::kSceneryBankSize),
  };
  // Each seed: choice byte i, 24 zero parameter bytes, then block i.
  for (int i = 0; i < 6; ++i) Write("scud_sheets", "block" + std::to_string(i), Cat({choice(i), scudBlocks[i]}));
  // The seven combat blocks, block i written after choice byte i.
  const combat::FileBlock combatBlocks[] = {
      combat::kPropsBlock,         combat::kNearSheetBlock,     combat::kMiddleSheetBlock, combat::kFarSheetBlock,
      combat::kPostSheetBlocks[0], combat::kPostSheetBlocks[2], combat::kWeaponIconBlock};
  for (int i = 0; i < 7; ++i) {
    Write("combat_data", "block" + std::to_string(i),
          Cat({choice(i), Part(vtx4, combatBlocks[i].offset, combatBlocks[i].length)}));
  }
}

void SoundSeeds(const Bytes& vtxm, const Bytes& vtxw) {
  // Each song's index byte, then exactly its bytes from the song table.
  for (int i = 0; i < sound::kSongCount; ++i) {
    const sound::SongEntry& e = sound::SongTable[i];
    Write("song", "song" + std::to_string(i + 1), Cat({{static_cast<uint8_t>(i)}, Part(vtxm, e.offset, e.length)}));
  }
  // Likewise each effect, sized from the effect table.
  for (int i = 0; i < sound::kEffectCount; ++i) {
    const sound::EffectEntry& e = sound::EffectSizeTable[i];
    Write("effect", "effect" + std::to_string(i + 1), Cat({{static_cast<uint8_t>(i)}, Part(vtxw, e.offset, e.size)}));
  }

  // Found before: a note on a MIDI channel that never had a program change
  // (song 1's first note moved from channel 2 to channel 10).
  Bytes song = Part(vtxm, sound::SongTable[0].offset, sound::SongTable[0].length);
  constexpr size_t kNoteAt = 207;
  // If byte 207 is no longer a note-on for channel 2, the run stops rather than write a reproducer
  // that no longer changes that note.
  if (song[kNoteAt] != 0x91) Fail("song 1 has no note on channel 2 at byte 207: update the reproducer");
  song[kNoteAt] = 0x99;
  // Choice byte 0 picks song 1, as in the loop above.
  Write("song", "repro_note_without_program", Cat({{0}, song}));
  // Found before: effect 4's data length one sample longer than its block.
  Bytes effect = Part(vtxw, sound::EffectSizeTable[3].offset, sound::EffectSizeTable[3].size);
  constexpr size_t kDataLengthAt = 40;
  // The 32-bit length at byte 40 is read low byte first and grown by one: a stored 1000 becomes
  // 1001; the cast keeps the top byte's shift by 24 from overflowing int.
  const uint32_t length = (effect[kDataLengthAt] | effect[kDataLengthAt + 1] << 8 | effect[kDataLengthAt + 2] << 16 |
                           static_cast<uint32_t>(effect[kDataLengthAt + 3]) << 24) + 1;
  // Written back in the same low-first order.
  for (int k = 0; k < 4; ++k) effect[kDataLengthAt + k] = static_cast<uint8_t>(length >> (8 * k));
  // Choice byte 3 picks effect 4.
  Write("effect", "repro_data_past_block", Cat({{3}, effect}));
}

void FileSeeds() {
  // VTX.SAV: score, mission, music, effects mode, difficulty, volumes, bloodless.
  Write("save_file", "new", {0, 0, 0, 0, 1, 1, 2, 1, 7, 8, 0});
  Write("save_file", "mission15", {0x40, 0x42, 0x0F, 0x00, 15, 0, 1, 3, 15, 15, 1});
  Write("save_file", "short", {0, 0, 0, 0, 5});
  Write("save_file", "empty", {});
  // VTX.SCR after the campaign's score and next mission.
  const HallOfFameBytes table = EncodeHallOfFame(DefaultHallOfFame());
  // Each hall-of-fame seed: four score bytes, a mission byte, then the encoded default table; the
  // short seed keeps only the table's first 100 bytes.
  Write("hall_of_fame", "default_low", Cat({{0, 0, 0x10, 0}, {5}, Bytes(table.begin(), table.end())}));
  Write("hall_of_fame", "default_high", Cat({{0x01, 0x00, 0x40, 0x42}, {20}, Bytes(table.begin(), table.end())}));
  Write("hall_of_fame", "short", Cat({{0, 0, 0, 0}, {3}, Bytes(table.begin(), table.begin() + 100)}));

  // Key names and typed text, then the mouse commands, then CRLF line ends with the file commands.
  WriteText("headless_script", "keys", "# title, then the menu\nwait 3000\nkey Esc\nkey Alt-X\nkey F10\ntype Hello world\n");
  WriteText("headless_script", "mouse", "move 160 100\nclick left\nclick right 0 199\npress middle\nwait 10\nrelease middle\n");
  WriteText("headless_script", "files", "wait 100\r\nshot title\r\ndump state.bin\r\nquit\r\n");
  // One header for all three recording seeds; each seed adds its answer lines after it.
  const std::string recordingHeader =
      "vantorix-recording 1\nprogram Vantorix%200.1.0\nclock 12:00:00.00 43200000000\nsoundcard sb\n"
      "free-memory 614400\nunlock-word DESERTSTORM\nprinter file\nparameter /2\n"
      "file VTX.SAV 0000000001010001070800\nfile VTX.SCR none\n"
      "data VTX.DAT 14101 abea4a28fd08ca26\nanswers\n";
  // The same practice text is only parsed by session_recording and is played through the game by
  // session_replay.
  const std::string practice = recordingHeader +
                               "t k0 t+8 m0,320,100 t k0 m0,320,100 t+1 k0 m0,320,100 *6,6 *3,3 *9,6\n"
                               "k1 r0 r45 m1,251,64 *3,4 u0,0,1,200,62 t+2 c1 e0\n";
  WriteText("session_recording", "practice", practice);
  // Replayed for real: the title clicked away, and the title's polls with a
  // clock that swings back and forth.
  WriteText("session_replay", "practice", practice);
  WriteText("session_replay", "title_clicked",
            recordingHeader + "t k0 t+8 m0,320,100 t k0 m0,320,100 t+1 k0 m0,320,100 *6,60 *3,3 *9,60\n"
                              "t k0 m1,320,100 t k0 m0,320,100 t+1 k0 m0,320,100 *6,60 *3,3 *9,60 k1 r27 t c1 e0\n");
  WriteText("session_replay", "swinging_clock",
            recordingHeader + "t k0 t+8 m0,320,100 t+1 k0 m0,320,100 t+1573039 k0 m0,320,100 *6,600\n");
  // Arguments joined by a zero byte between each, none after the last: {"/5", "m"} gives "/5", 0,
  // "m".
  auto line = [](std::initializer_list<std::string_view> arguments) {
    Bytes bytes;
    for (std::string_view a : arguments) {
      if (!bytes.empty()) bytes.push_back(0);
      bytes.insert(bytes.end(), a.begin(), a.end());
    }
    return bytes;
  };
  Write("command_line", "warp", line({"/5", "m"}));
  Write("command_line", "unlock", line({"/DESERTSTORM", "/18", "--unlock-word=Storm", "/storm", "/20"}));
  // The template as the options code writes it, then settings with a comment, a CRLF line, a
  // trailing comment, an unknown line and a repeated scale.
  WriteText("config_file", "template", platform::ConfigTemplate());
  WriteText("config_file", "settings",
            "# mine\nfullscreen = yes\nscale = 3\naspect = square\r\nsoundcard = adlib  # no effects\n"
            "free-memory = 500000\nunlock-word = STORM\nprinter = |lpr\nbogus\nscale = 99\n");
  // Options before and after a "--", ending with a slash parameter.
  Write("command_line", "port", line({"--headless", "--scale=3", "--clock=23:59:58.50", "--max-ms=1000",
                                      "--free-memory=500000", "--soundcard=adlib", "--", "--fullscreen", "/16"}));
}

}  // namespace

int main(int argc, char** argv) {
  // Only --game= and --out= are accepted, a later one replacing an earlier; anything else stops
  // with the usage line.
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a.starts_with("--game=")) gameFolder = a.substr(7);
    else if (a.starts_with("--out=")) outFolder = a.substr(6);
    else Fail("usage: vantorix_fuzz_seeds --game=FOLDER --out=FOLDER");
  }
  // Both folders are required.
  if (gameFolder.empty() || outFolder.empty()) Fail("usage: vantorix_fuzz_seeds --game=FOLDER --out=FOLDER");
  // Everything in the out folder is deleted first, so no seed from an earlier run remains beside
  // the new ones.
  fs::remove_all(outFolder);

  // These six files are read and size-checked before any seed is written; VTXM.DAT and VTXW.DAT
  // only when the sound seeds are cut.
  const Bytes vtx = ReadData("VTX.DAT"), vtx1 = ReadData("VTX1.DAT"), vtx4 = ReadData("VTX4.DAT");
  const Bytes vtxi = ReadData("VTXI.DAT"), vtxs = ReadData("VTXS.DAT"), vtxb = ReadData("VTXB.DAT");
  PictureSeeds(vtxs, vtxb);
  SpriteAndImageSeeds(vtx, vtx1, vtxi, vtx4);
  BlockSeeds(vtx1, vtxi, vtx4);
  SoundSeeds(ReadData("VTXM.DAT"), ReadData("VTXW.DAT"));
  FileSeeds();
  // Reports the count kept by Write.
  std::printf("vantorix_fuzz_seeds: %d seeds in %s\n", written, outFolder.string().c_str());
  return 0;
}
