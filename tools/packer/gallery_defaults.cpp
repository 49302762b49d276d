// Until the Scud and Combat sprite files have sheets of their own, their
// gallery step says so. Weak: the real sheets replace these.
#include <cstdio>

#include "packer/packer.h"

namespace packer {
namespace {

void NoSheet(const char* file) { std::printf("vantorix_packer: no contact sheet for %s yet\n", file); }

}  // namespace

__attribute__((weak)) void GalleryVtxi(const std::filesystem::path&, const std::filesystem::path&) {
  NoSheet("VTXI.DAT");
}
__attribute__((weak)) void GalleryVtx1(const std::filesystem::path&, const std::filesystem::path&) {
  NoSheet("VTX1.DAT");
}
__attribute__((weak)) void GalleryVtx4(const std::filesystem::path&, const std::filesystem::path&) {
  NoSheet("VTX4.DAT");
}

}  // namespace packer
