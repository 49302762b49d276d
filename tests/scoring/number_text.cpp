// SPDX-License-Identifier: GPL-2.0-or-later
// The decimal texts of counts and of points and scores.
#include <gtest/gtest.h>

#include "scoring/number_text.h"

namespace {

struct NumberCase {
  int32_t n;
  const char* plain;
  const char* thousands;
};

constexpr NumberCase kCases[] = {
    {0, "0", "0"},
    {950, "950", "950"},
    {2500, "2500", "2500"},  // four characters: no comma
    {12500, "12500", "12,500"},
    {100000, "100000", "100,000"},
    {1234567, "1234567", "1,234,567"},
    {1234567890, "1234567890", "1234,567,890"},  // never more than two commas
    {2147483647, "2147483647", "2147,483,647"},
    {-50, "-50", "-50"},
    {-1250, "-1250", "-1,250"},  // the sign counts as a character
    {-123456, "-123456", "-,123,456"},  // and so may stand before a comma
    {INT32_MIN, "-2147483648", "-2147,483,648"},
};

TEST(NumberText, PlainAndThousands) {
  for (const NumberCase& c : kCases) {
    EXPECT_EQ(IntToText(c.n), c.plain) << c.n;
    EXPECT_EQ(FormatThousands(c.n), c.thousands) << c.n;
  }
}

}  // namespace
