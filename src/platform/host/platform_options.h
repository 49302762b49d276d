// The port's own settings: how the game's PC is set up. Read from the command
// line (single tokens, --name or --name=value) by main(); the game's own
// parameters are whatever is left.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/audio_engine.h"
#include "platform/sdl/picture_scaler.h"
#include "platform/platform.h"

namespace platform {

enum class Aspect : uint8_t { Monitor4x3, Square };
enum class SoundCardChoice : uint8_t { Auto, None, Adlib, SoundBlaster };
enum class MouseMode : uint8_t { Seamless, Capture };
// Auto: the window surface where the video driver has one (X11), else the renderer.
enum class PresentPath : uint8_t { Auto, Surface, Renderer };

struct Options {
  bool headless = false;
  // SDL2 presentation
  bool fullscreen = false;
  int scale = 0;  // 0: pick the largest that fits the desktop
  Aspect aspect = Aspect::Monitor4x3;
  ScalerKind scaler = ScalerKind::Sharp;    // --scaler=sharp|nearest
  PresentPath present = PresentPath::Auto;  // --present=auto|surface|renderer
  MouseMode mouse = MouseMode::Seamless;    // --mouse=seamless|capture
  int mouseSpeed = 100;                     // --mouse-speed=PERCENT (capture mode)
  bool pauseInactive = true;                // --pause-inactive=on|off
  std::string screenshotDir;                // --screenshot-dir=DIR (empty: the default folder)
  std::string presentStats;                 // --present-stats=FILE (hidden): each present's time and cost
  // headless
  std::string script;      // --script=FILE
  std::string trace;       // --trace=FILE
  int64_t maxMs = -1;      // --max-ms=N: stop with exit code 124
  bool clockGiven = false; // --clock=HH:MM:SS.hh
  DosTime clock{12, 0, 0, 0};
  std::string replay;      // --replay=FILE: a recorded session fed back (docs/recording.md)
  // both
  std::string record;      // --record=FILE: what the game's PC answered, for a replay
  std::string frameLog;    // --frame-log=FILE: a line per DOS tick the game reads
  // both
  std::string audioOut;    // --audio-out=FILE.wav (headless)
  SoundCardChoice soundCard = SoundCardChoice::Auto;
  OplEmulator opl = OplEmulator::Nuked;  // --opl=NAME
  int volume = 100;                      // --volume=PERCENT: the loudspeaker after the card
  int32_t freeMemory = 614400;      // --free-memory=BYTES
  std::string unlockWord = "DESERTSTORM";  // --unlock-word=WORD
  std::string printer = "LPT1.TXT"; // --printer=FILE | |COMMAND | none
  // folders
  std::string dataDir;              // --data-dir=DIR: the only folder searched for the data
  std::string saveDir;              // --save-dir=DIR: where VTX.SAV, VTX.SCR and the printer file go
  // answered by main() before the PC starts
  bool help = false;                // --help
  bool version = false;             // --version
  bool writeConfig = false;         // --write-config
  int benchIdleSeconds = 0;         // --bench-idle=N (hidden): a waiting loop instead of the game
};

// Splits argv into port options and the game's own parameters. Returns false
// with a message in error for an unknown or malformed port option.
bool ParseOptions(int argc, char** argv, Options& options,
                  std::vector<std::string>& gameParameters, std::string& error);

// One "name = value" setting of the configuration file: every option but
// those of a single run (headless controls, --help); a switch takes yes or
// no. False with the message in error.
bool ApplyConfigSetting(std::string_view name, std::string_view value, Options& options, std::string& error);
// The configuration file --write-config writes: every option it may set,
// commented out, with its help text.
std::string ConfigTemplate();

// The text of --help and of --version.
std::string OptionsHelp();
std::string VersionText();

// Brings the PC up (window or headless) and takes it down again.
void Start(const Options& options);
const Options& CurrentOptions();

}  // namespace platform
