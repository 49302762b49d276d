// vantorix_packer --out=DIR [--gallery=DIR]
// Packs the nine data files into DIR; with --gallery, also draws contact
// sheets of what the packed files hold into that folder. Any asset that
// cannot be packed stops the packer with its name and a non-zero exit code.
#include <cstdio>
#include <exception>
#include <string>

#include "packer/packer.h"

int main(int argc, char** argv) {
  std::filesystem::path out = ".";
  std::filesystem::path gallery;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--out=", 0) == 0) {
      out = arg.substr(6);
    } else if (arg.rfind("--gallery=", 0) == 0) {
      gallery = arg.substr(10);
    } else {
      std::fprintf(stderr, "usage: vantorix_packer --out=DIR [--gallery=DIR]\n");
      return 2;
    }
  }
  try {
    packer::PackVtx(out);
    packer::PackVtx1(out);
    packer::PackVtx4(out);
    packer::PackVtxb(out);
    packer::PackVtxi(out);
    packer::PackVtxm(out);
    packer::PackVtxp(out);
    packer::PackVtxs(out);
    packer::PackVtxw(out);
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
  } catch (const packer::PackError& e) {
    std::fprintf(stderr, "vantorix_packer: error: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vantorix_packer: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
