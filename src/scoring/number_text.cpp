// SPDX-License-Identifier: GPL-2.0-or-later
#include "scoring/number_text.h"

std::string IntToText(int32_t n) { return std::to_string(n); }

std::string FormatThousands(int32_t n) {
  std::string s = IntToText(n);
  const size_t plain = s.size();
  // For -1234567 (8 characters), the first insert gives -1234,567 and the second, 7 from the end,
  // gives -1,234,567.
  if (plain > 4) s.insert(s.size() - 3, ",");
  if (plain > 6) s.insert(s.size() - 7, ",");
  return s;
}
