// vantorix_packer --out=DIR [--stamps=FILE] [--gallery=DIR] [--repainted=DIR] [--export-art=DIR] [--budget[=FILE]]
// Packs the nine data files into DIR; with --stamps, writes their sizes and
// hashes as C++ initialisers into FILE, for the program; with --gallery, also draws contact
// sheets of what the packed files hold into that folder. A picture or sprite
// sheet repainted as <key>.png in the repainted folder (assets/art/ unless
// told) replaces its recipe; --export-art writes every one as it stands;
// --budget lists how many bytes each slot's content needs. Any asset that
// cannot be packed stops the packer with its name and a non-zero exit code.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "packer/packer.h"
#include "packer/paintable_art.h"
#include "packer/slot_budget.h"
#include "platform/session/data_stamp.h"
#include "resources/data_layout.h"

namespace {

constexpr const char* kUsage =
    "usage: vantorix_packer --out=DIR [--stamps=FILE] [--gallery=DIR] [--repainted=DIR] [--export-art=DIR] [--budget[=FILE]]\n";

void WriteBudget(const std::string& file) {
  if (file.empty()) {
    packer::PrintSlotBudget(stdout);
    return;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "w"), std::fclose);
  if (!out) throw packer::PackError("cannot write " + file);
  packer::PrintSlotBudget(out.get());
}

// Each packed file's name, size and FNV-1a, as the program's table of the
// data this build packed.
void WriteStamps(const std::filesystem::path& dir, const std::string& file) {
  std::string text = "// Written by vantorix_packer: the data files this build packed.\n";
  for (const DataFileEntry& entry : DataFiles) {
    const auto stamp = platform::StampOfFile((dir / std::string(entry.name)).string(), std::string(entry.name), UINT64_MAX);
    if (!stamp) throw packer::PackError("cannot read " + (dir / std::string(entry.name)).string());
    char line[96];
    std::snprintf(line, sizeof line, "{\"%s\", %llu, 0x%016llxULL},\n", stamp->name.c_str(),
                  static_cast<unsigned long long>(stamp->size), static_cast<unsigned long long>(stamp->hash));
    text += line;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "w"), std::fclose);
  if (!out || std::fputs(text.c_str(), out.get()) < 0) throw packer::PackError("cannot write " + file);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out = ".";
  std::filesystem::path gallery;
  packer::PaintableArtFolders art{VANTORIX_ASSETS_DIR "/art", {}};
  bool budget = false;
  std::string budgetFile;
  std::string stampsFile;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--out=", 0) == 0) {
      out = arg.substr(6);
    } else if (arg.rfind("--stamps=", 0) == 0) {
      stampsFile = arg.substr(9);
    } else if (arg.rfind("--gallery=", 0) == 0) {
      gallery = arg.substr(10);
    } else if (arg.rfind("--repainted=", 0) == 0) {
      art.repainted = arg.substr(12);
    } else if (arg.rfind("--export-art=", 0) == 0) {
      art.exportTo = arg.substr(13);
    } else if (arg == "--budget") {
      budget = true;
    } else if (arg.rfind("--budget=", 0) == 0) {
      budget = true;
      budgetFile = arg.substr(9);
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  try {
    packer::SetPaintableArtFolders(art);
    packer::PackVtx(out);
    packer::PackVtx1(out);
    packer::PackVtx4(out);
    packer::PackVtxb(out);
    packer::PackVtxi(out);
    packer::PackVtxm(out);
    packer::PackVtxp(out);
    packer::PackVtxs(out);
    packer::PackVtxw(out);
    packer::CheckEveryRepaintingUsed();
    if (!stampsFile.empty()) WriteStamps(out, stampsFile);
    if (budget) WriteBudget(budgetFile);
    if (!gallery.empty()) {
      std::filesystem::create_directories(gallery);
      packer::GalleryVtx(out, gallery);
      packer::GalleryVtxs(out, gallery);
      packer::GalleryVtxb(out, gallery);
      packer::GalleryVtxi(out, gallery);
      packer::GalleryVtx1(out, gallery);
      packer::GalleryVtx4(out, gallery);
      std::printf("vantorix_packer: contact sheets in %s\n", gallery.string().c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vantorix_packer: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
