// SPDX-License-Identifier: GPL-2.0-or-later
// The two ways numbers are written on the game's screens.
#pragma once

#include <cstdint>
#include <string>

// Plain decimal, a leading "-" when negative, no padding.
std::string IntToText(int32_t n);

// Decimal with commas for points and scores: a comma before the last three
// characters from five characters on, and a second one before the last seven
// of the result from seven characters on. The minus sign counts as a
// character and there are never more than two commas, so 1234567890 reads
// "1234,567,890" and 2500 stays "2500".
std::string FormatThousands(int32_t n);
