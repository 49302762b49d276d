// SPDX-License-Identifier: GPL-2.0-or-later
#include "harness.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "resources/data_layout.h"
#include "shell/startup.h"
#include "sound/sound.h"
#include "video/display.h"
#include "video/text.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// The packed data files: VANTORIX_GAME_DIR in the environment, or the game
// folder of the build these targets come from.
fs::path PackedFolder() {
  // An empty VANTORIX_GAME_DIR counts as unset and falls back to the build's folder. The path is
  // not checked here; GameFolder and PackedFile stop the run when a file is missing from it.
  if (const char* dir = std::getenv("VANTORIX_GAME_DIR"); dir != nullptr && *dir != '\0') return dir;
  return VANTORIX_BUILD_GAME_DIR;
}

// Run at process exit, as registered by GameFolder. Errors are ignored, so a folder that is
// already gone does not disturb the exit.
void RemoveGameFolder() {
  std::error_code ignored;
  fs::remove_all(GameFolder(), ignored);
}

}  // namespace

// Copies min(size, bytes left); the rest keeps the zeros the vector was built with. For example,
// with 5 bytes left, Block(8) gives those 5 bytes and then 3 zeros, and leaves at_ at the end.
// Block(0) consumes nothing.
std::vector<uint8_t> Input::Block(size_t size) {
  std::vector<uint8_t> block(size, 0);
  const size_t n = std::min(size, size_ - at_);
  std::copy_n(data_ + at_, n, block.begin());
  at_ += n;
  return block;
}

// Moves at_ to the end, so every later Byte, U16 or Block read gives zeros.
std::vector<uint8_t> Input::Rest() {
  std::vector<uint8_t> rest(data_ + at_, data_ + size_);
  at_ = size_;
  return rest;
}

std::string Input::RestText() {
  std::string rest(reinterpret_cast<const char*>(data_) + at_, size_ - at_);
  at_ = size_;
  return rest;
}

// Only the virtual-time cap is set; every other option keeps its default. ThrowOnProgramEnd turns
// the game's exit into platform::ProgramEnd, which InGameFolder catches.
PcRun::PcRun(int64_t maxVirtualMs) {
  platform::Options options;
  options.maxMs = maxVirtualMs;
  platform::ResetForTest(options);
  platform::ThrowOnProgramEnd(true);
}

// Resets with default options, which also gives back what the run left on the game's heap.
PcRun::~PcRun() { platform::ResetForTest(); }

// Built once per process on the first call. The symlinks point at absolute paths, so they still
// resolve after FolderScope changes the current directory.
const std::string& GameFolder() {
  static const std::string folder = [] {
    // In memory where there is a place for it: the game syncs what it writes.
    const fs::path base = access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "vantorix-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) Fail("cannot make a temporary game folder");
    for (const DataFileEntry& f : DataFiles) {
      const fs::path packed = fs::absolute(PackedFolder() / f.name);
      if (!fs::exists(packed)) Fail("no packed " + std::string(f.name) + " in " + PackedFolder().string());
      fs::create_symlink(packed, fs::path(pattern) / f.name);
    }
    return pattern;
  }();
  // Registered once, after the folder exists. A Fail exits through _Exit, which skips this
  // handler.
  static const bool cleanup = (std::atexit(RemoveGameFolder), true);
  (void)cleanup;
  return folder;
}

// Removing the entry first matters: opening a symlink with trunc would overwrite the packed file
// it points to. Removing unlinks only the link.
void WriteGameFile(std::string_view name, const std::vector<uint8_t>& bytes) {
  const fs::path path = fs::path(GameFolder()) / name;
  // Never through the link to a packed file.
  std::error_code ignored;
  fs::remove(path, ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) Fail("cannot write " + path.string());
}

// The transparent comparator lets a string_view be looked up without building a string. Map nodes
// never move, so the returned references stay valid. The size check is what keeps the fixed block
// offsets used by the targets inside the file.
const std::vector<uint8_t>& PackedFile(std::string_view name) {
  static std::map<std::string, std::vector<uint8_t>, std::less<>> files;
  if (const auto found = files.find(name); found != files.end()) return found->second;
  const fs::path path = PackedFolder() / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path.string());
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() != DataFileSize(name)) Fail(path.string() + " does not have the size the game checks");
  return files.emplace(std::string(name), std::move(bytes)).first->second;
}

// The block is max(allocation, bytes.size()) long, and the bytes fill its front. For example,
// MusicBuffer passes no bytes and gets a bare kMusicBufferSize allocation.
uint8_t* HeapCopy(const std::vector<uint8_t>& bytes, size_t allocation) {
  const size_t size = std::max(allocation, bytes.size());
  auto* block = static_cast<uint8_t*>(platform::MemoryAllocate(static_cast<uint32_t>(size)));
  if (block == nullptr) Fail("the game's heap is short");
  if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

// The ranges rely on PackedFile's size check. The palette is copied into GamePalette; every other
// block goes to the heap through HeapCopy.
void LoadResidentBlocks() {
  const std::vector<uint8_t>& vtx = PackedFile("VTX.DAT");
  const std::vector<uint8_t>& vtxi = PackedFile("VTXI.DAT");
  auto part = [](const std::vector<uint8_t>& file, uint32_t offset, uint32_t size) {
    return std::vector<uint8_t>(file.begin() + offset, file.begin() + offset + size);
  };
  std::copy_n(vtx.begin() + vtx::kPaletteOffset, vtx::kPaletteSize, GamePalette.begin());
  GameFont = HeapCopy(part(vtx, vtx::kFontOffset, vtx::kFontSize), vtx::kFontAllocation);
  PointerSprite = HeapCopy(part(vtx, vtx::kPointerOffset, vtx::kPointerSize));
  MissionMarkerSprite = HeapCopy(part(vtx, vtx::kMarkerOffset, vtx::kMarkerSize));
  DoneFlagSprite = HeapCopy(part(vtx, vtx::kFlagOffset, vtx::kFlagSize), vtx::kFlagAllocation);
  IconSprites = HeapCopy(part(vtx, vtx::kIconsOffset, vtx::kIconsSize), vtx::kIconsAllocation);
  SettlementSheet = HeapCopy(part(vtxi, vtxi::kSettlementBankOffset, vtxi::kSettlementBankSize));
  ScenerySheet = HeapCopy(part(vtxi, vtxi::kSceneryBankOffset, vtxi::kSceneryBankSize));
  MusicBuffer = HeapCopy({}, kMusicBufferSize);
}

// The reference is taken before the move, because the unique_ptr is empty afterwards. The object
// itself stays where it was.
platform::EngineSoundOutput& InstallSoundBlaster(int outputRate) {
  auto card = std::make_unique<platform::EngineSoundOutput>(platform::SoundCardKind::SoundBlaster, outputRate);
  platform::EngineSoundOutput& output = *card;
  platform::InstallSoundOutput(std::move(card));
  return output;
}

// Exits with status 3, apart from the game's own exit codes. _Exit skips the atexit cleanup, so
// the game folder is left on disk.
void Fail(std::string_view message) {
  std::fprintf(stderr, "fuzz harness: %.*s\n", static_cast<int>(message.size()), message.data());
  std::_Exit(3);
}

// Keeps a descriptor of the caller's directory, so fchdir can return to it even if its path
// changes meanwhile.
FolderScope::FolderScope() : previous_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (previous_ < 0 || chdir(GameFolder().c_str()) != 0) Fail("cannot enter the game folder");
}

// The descriptor is closed only after the directory is restored.
FolderScope::~FolderScope() {
  if (fchdir(previous_) != 0) Fail("cannot leave the game folder");
  close(previous_);
}

}  // namespace fuzz
