// SPDX-License-Identifier: GPL-2.0-or-later
// The Nuked OPL3 core of the music library, compiled here from Debian's source
// of the linked version, with our own per-sample schedule around its
// operator steps. The core computes all 36 operators and 18 channels every
// sample; a song on the first bank leaves most of them at rest. What is
// skipped, and why the result cannot differ:
//
// - A dormant operator: envelope off (its attenuation pinned at maximum),
//   phase not advancing (the channel's frequency gives an increment of 0 at
//   every vibrato step), output, previous output and feedback all 0, its
//   modulation input an operator that is itself dormant (or the constant 0),
//   and its waveform giving 0 (not -1) at the phase where it stands. Each of
//   the core's four steps would store exactly what is already stored, so none
//   is run. Only a register write can wake it: the set is worked out again
//   after every write the core applies.
// - The envelope step of an operator whose envelope is off: it only pins the
//   attenuation at maximum, where the output's size is 0 whatever the level,
//   so the waveform step gives the same 0 or -1 from the phase alone. A key-on
//   write moves the envelope out of off before its next step.
// - The waveform step of an operator attenuated so far that only the sign is
//   left (0 or -1): a table of what the core's own waveform functions give at
//   each phase with the attenuation at maximum, made when the chip is.
// - The mix of a channel whose four outputs are dormant operators or 0.
//
// The rhythm section's operators are never taken as dormant while rhythm
// mode is on (their phases come from noise and each other).

#include "platform/sound/opl_core.h"

#include <stdlib.h>

// The core's public names get our prefix: the music library exports the same
// names, and the comparisons link both.
#define OPL3_Generate VantorixNuked_Generate
#define OPL3_GenerateResampled VantorixNuked_GenerateResampled
#define OPL3_Reset VantorixNuked_Reset
#define OPL3_WriteReg VantorixNuked_WriteReg
#define OPL3_WriteRegBuffered VantorixNuked_WriteRegBuffered
#define OPL3_GenerateStream VantorixNuked_GenerateStream
#define envelope_gen VantorixNuked_envelope_gen

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include "nukedopl.c"
#pragma GCC diagnostic pop

struct VantorixOplCore {
  opl3_chip chip;  // first: the core's callbacks know only the chip
  uint32_t rate;
  uint64_t dormant;         // bit n: chip.slot[n] is skipped
  uint32_t silentChannels;  // bit n: chip.channel[n] adds nothing to the mix
  int stale;                // a write was applied since the sets were made
  // The core's waveform functions at maximum attenuation: 0 or -1 by phase.
  Bit16s silentWave[8][0x400];
};

enum { kSlots = 36, kChannels = 18 };

static int RhythmSlot(const opl3_chip* chip, int n) { return (chip->rhy & 0x20) && n >= 12 && n < 18; }

// Which slot's output or feedback a pointer reads: the slot's index, -1 for
// the constant 0, -2 for anything else.
static int SourceSlot(const opl3_chip* chip, const Bit16s* p) {
  if (p == &chip->zeromod) return -1;
  for (int n = 0; n < kSlots; ++n) {
    if (p == &chip->slot[n].out || p == &chip->slot[n].fbmod) return n;
  }
  return -2;
}

// The slot alone, without its modulation input: does every step leave it as
// it is?
static int AtRest(const opl3_chip* chip, int n) {
  const opl3_slot* s = &chip->slot[n];
  if (RhythmSlot(chip, n)) return 0;
  if (s->eg_gen != envelope_gen_num_off || s->out != 0 || s->prout != 0 || s->fbmod != 0) return 0;
  const Bit16u fnum = s->channel->f_num;
  if (s->reg_vib && ((fnum >> 7) & 7) != 0) return 0;  // vibrato could move it
  const Bit32u basefreq = ((Bit32u)fnum << s->channel->block) >> 1;
  if (((basefreq * mt[s->reg_mult]) >> 1) != 0) return 0;
  // With the attenuation at maximum only the waveform's sign at this phase is
  // left; it must be 0, not -1.
  return envelope_sin[s->reg_wf]((Bit16u)(s->pg_phase >> 9), 0x1ff) == 0;
}

static void FindDormant(VantorixOplCore* core) {
  const opl3_chip* chip = &core->chip;
  uint64_t dormant = 0;
  for (int n = 0; n < kSlots; ++n) {
    if (AtRest(chip, n)) dormant |= (uint64_t)1 << n;
  }
  // Its modulation input must stay 0 too: drop slots fed by a slot that is not
  // dormant until nothing changes.
  for (int changed = 1; changed;) {
    changed = 0;
    for (int n = 0; n < kSlots; ++n) {
      if (!(dormant >> n & 1)) continue;
      const int source = SourceSlot(chip, chip->slot[n].mod);
      if (source == -1 || (source >= 0 && (dormant >> source & 1))) continue;
      dormant &= ~((uint64_t)1 << n);
      changed = 1;
    }
  }
  uint32_t silent = 0;
  for (int c = 0; c < kChannels; ++c) {
    int quiet = 1;
    for (int j = 0; j < 4 && quiet; ++j) {
      const int source = SourceSlot(chip, chip->channel[c].out[j]);
      quiet = source == -1 || (source >= 0 && chip->channel[c].out[j] == &chip->slot[source].out &&
                               (dormant >> source & 1));
    }
    if (quiet) silent |= (uint32_t)1 << c;
  }
  core->dormant = dormant;
  core->silentChannels = silent;
  core->stale = 0;
}

// The core's feedback, phase and envelope steps for one slot, each only when
// it can change something.
static void SlotSteps(VantorixOplCore* core, int n) {
  opl3_slot* s = &core->chip.slot[n];
  OPL3_SlotCalcFB(s);
  OPL3_PhaseGenerate(s);
  if (s->eg_gen != envelope_gen_num_off) OPL3_EnvelopeCalc(s);
}

// The core's waveform step. From an attenuation of 0x180 up the core's
// exponent table shifts every level of every waveform down to 0, leaving the
// sign: the table holds it. With the envelope off the attenuation (not
// worked out again, see above) is at least 0x1ff.
static void SlotGenerate(VantorixOplCore* core, opl3_slot* s) {
  if (s->eg_gen == envelope_gen_num_off || s->eg_out >= 0x180) {
    s->out = core->silentWave[s->reg_wf][(Bit16u)((Bit16u)(s->pg_phase >> 9) + *s->mod) & 0x3ff];
  } else {
    // The core's step, with its waveform function called directly (not
    // through its table of pointers) so that it can be inlined.
    const Bit16u phase = (Bit16u)((Bit16u)(s->pg_phase >> 9) + *s->mod);
    const Bit16u level = (Bit16u)s->eg_out;
    switch (s->reg_wf) {
      case 0: s->out = OPL3_EnvelopeCalcSin0(phase, level); break;
      case 1: s->out = OPL3_EnvelopeCalcSin1(phase, level); break;
      case 2: s->out = OPL3_EnvelopeCalcSin2(phase, level); break;
      case 3: s->out = OPL3_EnvelopeCalcSin3(phase, level); break;
      case 4: s->out = OPL3_EnvelopeCalcSin4(phase, level); break;
      case 5: s->out = OPL3_EnvelopeCalcSin5(phase, level); break;
      case 6: s->out = OPL3_EnvelopeCalcSin6(phase, level); break;
      default: s->out = OPL3_EnvelopeCalcSin7(phase, level); break;
    }
  }
}

static void Slots(VantorixOplCore* core, int from, int to, int generate) {
  for (int n = from; n < to; ++n) {
    if (core->dormant >> n & 1) continue;
    SlotSteps(core, n);
    if (generate) SlotGenerate(core, &core->chip.slot[n]);
  }
}

static void Generates(VantorixOplCore* core, int from, int to) {
  for (int n = from; n < to; ++n) {
    if (!(core->dormant >> n & 1)) SlotGenerate(core, &core->chip.slot[n]);
  }
}

static Bit32s Mix(const VantorixOplCore* core, int right) {
  const opl3_chip* chip = &core->chip;
  Bit32s mix = 0;
  for (int c = 0; c < kChannels; ++c) {
    if (core->silentChannels >> c & 1) continue;
    const opl3_channel* channel = &chip->channel[c];
    Bit16s accm = 0;
    for (int j = 0; j < 4; ++j) accm += *channel->out[j];
    mix += (Bit16s)(accm & (right ? channel->chb : channel->cha));
  }
  return mix;
}

// One sample at the chip's own rate, in the core's order.
static void GenerateOne(VantorixOplCore* core, Bit16s* buf) {
  opl3_chip* chip = &core->chip;
  if (core->stale) FindDormant(core);

  buf[1] = OPL3_ClipSample(chip->mixbuff[1]);
  Slots(core, 0, 12, 1);
  Slots(core, 12, 15, 0);
  if (chip->rhy & 0x20) {
    OPL3_GenerateRhythm1(chip);
  } else {
    Generates(core, 12, 15);
  }
  chip->mixbuff[0] = Mix(core, 0);
  Slots(core, 15, 18, 0);
  if (chip->rhy & 0x20) {
    OPL3_GenerateRhythm2(chip);
  } else {
    Generates(core, 15, 18);
  }
  buf[0] = OPL3_ClipSample(chip->mixbuff[0]);
  Slots(core, 18, 33, 1);
  chip->mixbuff[1] = Mix(core, 1);
  Slots(core, 33, 36, 1);

  OPL3_NoiseGenerate(chip);
  if ((chip->timer & 0x3f) == 0x3f) chip->tremolopos = (chip->tremolopos + 1) % 210;
  if (chip->tremolopos < 105) {
    chip->tremolo = chip->tremolopos >> chip->tremoloshift;
  } else {
    chip->tremolo = (210 - chip->tremolopos) >> chip->tremoloshift;
  }
  if ((chip->timer & 0x3ff) == 0x3ff) chip->vibpos = (chip->vibpos + 1) & 7;
  chip->timer++;

  // The writes whose time has come, as the core applies them.
  while (chip->writebuf[chip->writebuf_cur].time <= chip->writebuf_samplecnt) {
    opl3_writebuf* w = &chip->writebuf[chip->writebuf_cur];
    if (!(w->reg & 0x200)) break;
    w->reg &= 0x1ff;
    OPL3_WriteReg(chip, w->reg, w->data);
    chip->writebuf_cur = (chip->writebuf_cur + 1) % OPL_WRITEBUF_SIZE;
    core->stale = 1;
  }
  chip->writebuf_samplecnt++;
}

VantorixOplCore* VantorixOplCoreCreate(uint32_t sampleRate) {
  VantorixOplCore* core = (VantorixOplCore*)calloc(1, sizeof(VantorixOplCore));
  if (!core) return NULL;
  core->rate = sampleRate;
  for (int wave = 0; wave < 8; ++wave) {
    for (int phase = 0; phase < 0x400; ++phase) core->silentWave[wave][phase] = envelope_sin[wave]((Bit16u)phase, 0x1ff);
  }
  VantorixOplCoreReset(core);
  return core;
}

void VantorixOplCoreDestroy(VantorixOplCore* core) { free(core); }

void VantorixOplCoreReset(VantorixOplCore* core) {
  OPL3_Reset(&core->chip, core->rate);
  core->stale = 1;
}

void VantorixOplCoreWrite(VantorixOplCore* core, uint16_t reg, uint8_t value) {
  // A full write buffer applies its oldest write at once.
  OPL3_WriteRegBuffered(&core->chip, reg, value);
  core->stale = 1;
}

void VantorixOplCoreGenerate(VantorixOplCore* core, int16_t* out, size_t frames) {
  opl3_chip* chip = &core->chip;
  // The core's resampler from its 49,716 Hz to the output rate, unchanged.
  for (size_t i = 0; i < frames; ++i, out += 2) {
    while (chip->samplecnt >= chip->rateratio) {
      chip->oldsamples[0] = chip->samples[0];
      chip->oldsamples[1] = chip->samples[1];
      GenerateOne(core, chip->samples);
      chip->samplecnt -= chip->rateratio;
    }
    out[0] = (Bit16s)((chip->oldsamples[0] * (chip->rateratio - chip->samplecnt) + chip->samples[0] * chip->samplecnt) /
                      chip->rateratio);
    out[1] = (Bit16s)((chip->oldsamples[1] * (chip->rateratio - chip->samplecnt) + chip->samples[1] * chip->samplecnt) /
                      chip->rateratio);
    chip->samplecnt += 1 << RSM_FRAC;
  }
}

int VantorixOplCoreDormantOperators(const VantorixOplCore* core) { return __builtin_popcountll(core->dormant); }
