/*
 * Writes the sound a card renders into a 44100 Hz, 16-bit stereo PCM WAVE file that grows with
 * virtual time. Open writes a header with zero sizes, RenderUntil appends frames up to a point in
 * time, and Close rewrites the header with the final sizes. frames_ counts the frames written so
 * far.
 */
#include "platform/headless/wave_capture.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

SoundCardKind ChooseSoundCard(SoundCardChoice choice, bool outputAvailable) {
  switch (choice) {
    case SoundCardChoice::None: return SoundCardKind::None;
    case SoundCardChoice::Adlib: return SoundCardKind::AdLib;
    case SoundCardChoice::SoundBlaster: return SoundCardKind::SoundBlaster;
    case SoundCardChoice::Auto: break;
  }
  // Auto picks a Sound Blaster only when output is available.
  return outputAvailable ? SoundCardKind::SoundBlaster : SoundCardKind::None;
}

bool WaveCapture::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return false;
  frames_ = 0;
  WriteHeader();
  return true;
}

void WaveCapture::RenderUntil(EngineSoundOutput& card, int64_t elapsedUs) {
  if (file_ == nullptr) return;
  // The target frame count comes from the time: 1500000 µs gives 66150 frames. Negative time
  // counts as zero, and nothing is written once the file is at or past the target.
  const uint64_t target = static_cast<uint64_t>(std::max<int64_t>(elapsedUs, 0)) * kRate / 1'000'000;
  std::vector<int16_t> buffer;
  while (frames_ < target) {
    // Frames are rendered in chunks of at most 4096, with two samples per frame.
    const size_t frames = static_cast<size_t>(std::min<uint64_t>(target - frames_, 4096));
    buffer.resize(frames * 2);
    card.Render(buffer.data(), frames);
    // WAVE samples are little-endian, as this machine's.
    std::fwrite(buffer.data(), sizeof(int16_t), buffer.size(), file_);
    frames_ += frames;
  }
}

void WaveCapture::Close() {
  if (file_ == nullptr) return;
  WriteHeader();
  std::fclose(file_);
  file_ = nullptr;
}

void WaveCapture::WriteHeader() {
  // Each stereo frame is four bytes, and the total is capped so that the RIFF size (36 + data)
  // still fits in 32 bits.
  const uint32_t dataBytes = static_cast<uint32_t>(std::min<uint64_t>(frames_ * 4, 0xFFFFFFFFu - 36));
  uint8_t h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  Put32(h + 4, 36 + dataBytes);
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // PCM
  Put16(h + 22, 2);  // stereo
  Put32(h + 24, kRate);
  Put32(h + 28, kRate * 4);
  Put16(h + 32, 4);
  Put16(h + 34, 16);
  h[36] = 'd'; h[37] = 'a'; h[38] = 't'; h[39] = 'a';
  Put32(h + 40, dataBytes);
  const long at = std::ftell(file_);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, file_);
  // This returns to the end for later writes. Right after Open the position is 0, and the header
  // write itself leaves the file just after the header.
  if (at > 0) std::fseek(file_, at, SEEK_SET);
}

}  // namespace platform
