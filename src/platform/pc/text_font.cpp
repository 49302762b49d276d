// The glyphs are the Terminus Font's (SIL Open Font License 1.1, Copyright
// (c) 2010 Dimitar Toshkov Zhekov), converted once by make_text_font.py.
#include "platform/pc/text_font.h"

namespace platform {

const uint8_t kTextFont[256][16] = {
#include "platform/pc/text_font_glyphs.inc"
};

}  // namespace platform
