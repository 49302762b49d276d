// SPDX-License-Identifier: GPL-2.0-or-later
// Tables of cases for parameterised tests: each case shows by its own name
// in test names and listings instead of by its bytes.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

// What the player does (a script) and what it should come to.
template <class Outcome>
struct ScriptCase {
  const char* name;
  const char* script;
  Outcome expected;
};
template <class Outcome>
void PrintTo(const ScriptCase<Outcome>& c, std::ostream* out) {
  *out << c.name;
}
