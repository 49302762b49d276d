// vantorix_packer --out=DIR [--gallery=DIR]
#include <cstdio>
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
  } catch (const packer::PackError& e) {
    std::fprintf(stderr, "vantorix_packer: %s\n", e.what());
    return 1;
  }
  return 0;
}
