// Repainted art: what an artist saves from a paint program replaces a recipe,
// the packer's own export packs back to the same bytes, and a file it cannot
// use stops the packer with a message that names the file and the fault.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "packer/decode.h"
#include "packer/indexed_png.h"
#include "packer/packer.h"
#include "packer/paintable_art.h"
#include "platform/host/png_writer.h"
#include "resources/data_layout.h"
#include "temp_folders.h"

namespace {

namespace fs = std::filesystem;

using PackFn = void (*)(const fs::path&);
const std::vector<std::pair<std::string, PackFn>> kFiles = {
    {"VTX.DAT", packer::PackVtx},   {"VTX1.DAT", packer::PackVtx1}, {"VTX4.DAT", packer::PackVtx4},
    {"VTXB.DAT", packer::PackVtxb}, {"VTXI.DAT", packer::PackVtxi}, {"VTXS.DAT", packer::PackVtxs}};

class PaintableArt : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = MakeTempFolder("paintable_art");
    fs::create_directories(root_ / "repainted");
  }
  void TearDown() override {
    packer::SetPaintableArtFolders({});
    fs::remove_all(root_);
  }
  // Packs the art files with the given folders into root/out.
  void Pack(const packer::PaintableArtFolders& folders) {
    packer::SetPaintableArtFolders(folders);
    for (const auto& [name, pack] : kFiles) pack(root_ / "out");
    packer::CheckEveryRepaintingUsed();
  }
  std::string PackError(const packer::PaintableArtFolders& folders) {
    try {
      Pack(folders);
    } catch (const packer::PackError& e) {
      return e.what();
    }
    return "(packed)";
  }
  packer::PaintableArtFolders Repainted() const { return {root_ / "repainted", {}}; }
  fs::path root_;
};

TEST_F(PaintableArt, ExportedArtPacksBackToTheSameBytes) {
  Pack({{}, root_ / "export"});
  std::vector<packer::Bytes> fromRecipes;
  for (const auto& [name, pack] : kFiles) fromRecipes.push_back(packer::ReadDataFile(root_ / "out" / name));
  // Every picture and sheet is repainted with exactly what the recipes drew.
  Pack({root_ / "export", {}});
  for (size_t i = 0; i < kFiles.size(); ++i)
    EXPECT_EQ(packer::ReadDataFile(root_ / "out" / kFiles[i].first), fromRecipes[i]) << kFiles[i].first;
}

TEST_F(PaintableArt, ARepaintedPictureAndSheetReachThePackedFiles) {
  Pack({{}, root_ / "export"});
  // The picture: one pixel and one palette entry changed.
  packer::IndexedPng picture = packer::ReadIndexedPng(root_ / "export" / "vtxs_12.png");
  picture.indices[10 * 320 + 20] = 201;
  picture.palette[201] = {12, 200, 40};
  packer::WriteIndexedPng(root_ / "repainted" / "vtxs_12.png", picture);
  // A sheet of one: the pointer's top-left cell painted.
  packer::IndexedPng pointer = packer::ReadIndexedPng(root_ / "export" / "vtx_pointer.png");
  pointer.indices[1 * pointer.width + 1] = 150;
  packer::WriteIndexedPng(root_ / "repainted" / "vtx_pointer.png", pointer);
  Pack(Repainted());

  const auto vtxs = packer::ReadDataFile(root_ / "out" / "VTXS.DAT");
  const PictureEntry& e = vtxs::PictureDirectory[11];
  const art::Picture packed = packer::DecodePcx(std::span(vtxs).subspan(e.offset, e.size), "picture 12");
  EXPECT_EQ(packed.at(20, 10), 201);
  EXPECT_EQ(packed.palette[201].g, 200);

  const auto vtx = packer::ReadDataFile(root_ / "out" / "VTX.DAT");
  const auto sprite =
      packer::DecodeRunSprite(std::span(vtx).subspan(vtx::kPointerOffset, vtx::kPointerSize), "pointer");
  ASSERT_GT(sprite.width, 0);
  EXPECT_EQ(sprite.at(0, 0), 150);

}

TEST_F(PaintableArt, TransparentColoursAreClearCellsAndGuidesAreNotRead) {
  art::Sprite a(3, 2), b(2, 3);
  for (int16_t& c : a.cells) c = 7;
  for (int16_t& c : b.cells) c = 9;
  const art::Palette palette{};
  packer::SetPaintableArtFolders({{}, root_ / "export"});
  packer::PaintableSheet("test_sheet", {a, b}, palette);
  packer::IndexedPng png = packer::ReadIndexedPng(root_ / "export" / "test_sheet.png");
  // Two cells of 3 x 3 side by side with guides between and around them.
  ASSERT_EQ(png.width, 9);
  ASSERT_EQ(png.height, 5);
  int clear = 0;
  while (!png.clear[clear]) ++clear;
  png.indices[1 * 9 + 2] = static_cast<uint8_t>(clear);  // a's cell (1, 0)
  png.indices[3 * 9 + 3] = 11;                           // below a's box: a guide cell
  png.indices[1 * 9 + 6] = 12;                           // b's cell (1, 0)
  packer::WriteIndexedPng(root_ / "repainted" / "test_sheet.png", png);
  packer::SetPaintableArtFolders(Repainted());
  const auto sprites = packer::PaintableSheet("test_sheet", {a, b}, palette);
  EXPECT_EQ(sprites[0].at(1, 0), art::kClear);
  EXPECT_EQ(sprites[0].at(0, 0), 7);
  EXPECT_EQ(sprites[0].cells.size(), 6u);
  EXPECT_EQ(sprites[1].at(1, 0), 12);
}

struct BadFile {
  std::string name;      // the file put in the repainted folder
  std::string expected;  // part of the message
};

class PaintableArtRefuses : public PaintableArt, public ::testing::WithParamInterface<BadFile> {};

// Writes the named fault into the repainted folder.
void WriteFault(const fs::path& folder, const fs::path& exported, const std::string& fault) {
  if (fault == "rgb") {
    std::vector<uint8_t> rgb(320 * 200 * 3, 90);
    ASSERT_TRUE(platform::WritePng((folder / "vtxs_12.png").string(), 320, 200, rgb.data()));
  } else if (fault == "small picture") {
    packer::IndexedPng p;
    p.width = 319;
    p.height = 200;
    p.indices.assign(319 * 200, 1);
    packer::WriteIndexedPng(folder / "vtxb_05.png", p);
  } else if (fault == "sheet size") {
    packer::IndexedPng p = packer::ReadIndexedPng(exported / "vtx1_jets.png");
    p.width -= 1;
    p.indices.resize(static_cast<size_t>(p.width) * p.height);
    packer::WriteIndexedPng(folder / "vtx1_jets.png", p);
  } else if (fault == "clear image") {
    packer::IndexedPng p = packer::ReadIndexedPng(exported / "vtx_order_images.png");
    p.clear[p.at(1, 1)] = true;
    packer::WriteIndexedPng(folder / "vtx_order_images.png", p);
  } else if (fault == "misspelt") {
    fs::copy_file(exported / "vtxs_12.png", folder / "vtxs12.png");
  } else if (fault == "damaged") {
    fs::copy_file(exported / "vtxs_12.png", folder / "vtxs_12.png");
    std::fstream f(folder / "vtxs_12.png", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(40);
    f.put('\x5a');
  } else if (fault == "beyond palette") {
    // A 2-colour palette with a pixel of colour 3 (2 bits a pixel), written by hand.
    packer::IndexedPng p = packer::ReadIndexedPng(exported / "vtxs_12.png");
    p.indices[0] = 255;
    packer::WriteIndexedPng(folder / "vtxs_12.png", p);
    std::ifstream in(folder / "vtxs_12.png", std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    // Cut the PLTE chunk (right after IHDR at byte 33) to 255 entries and
    // fix its length and checksum.
    const size_t plte = 33;
    ASSERT_EQ(std::string(bytes.begin() + plte + 4, bytes.begin() + plte + 8), "PLTE");
    bytes.erase(bytes.begin() + plte + 8 + 765, bytes.begin() + plte + 8 + 768);
    const uint32_t length = 765;
    for (int i = 0; i < 4; ++i) bytes[plte + i] = static_cast<char>(length >> (24 - 8 * i));
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(&bytes[plte + 4]), 4 + length);
    for (int i = 0; i < 4; ++i) bytes[plte + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
    std::ofstream(folder / "vtxs_12.png", std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
  }
}

TEST_P(PaintableArtRefuses, WithAMessageNamingTheFile) {
  Pack({{}, root_ / "export"});
  WriteFault(root_ / "repainted", root_ / "export", GetParam().name);
  const std::string message = PackError(Repainted());
  EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PaintableArtRefuses,
    ::testing::Values(BadFile{"rgb", "vtxs_12.png: must be an indexed-colour (palette) PNG"},
                      BadFile{"small picture", "vtxb_05.png: 319 x 200, a picture must be 320 x 200"},
                      BadFile{"sheet size", ", the sheet must be"},
                      BadFile{"clear image", "vtx_order_images.png: image 1 has a transparent pixel at 0, 0"},
                      BadFile{"misspelt", "vtxs12.png: no picture or sheet is called vtxs12"},
                      BadFile{"damaged", "vtxs_12.png: damaged"},
                      BadFile{"beyond palette", "is colour 255, beyond its palette of 255"}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

}  // namespace
