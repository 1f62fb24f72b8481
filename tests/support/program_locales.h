// The locales a user may run the programs under, for the cases that start a program over
// Japanese folder and file names: a UTF-8 locale of no language, the plain C locale and the
// Japanese one.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scoped_env.h"

namespace qorm::test {

inline constexpr const char* kProgramLocales[] = {"C.UTF-8", "C", "ja_JP.UTF-8"};

// The case name of a locale: "ja_JP.UTF-8" gives "ja_JP_UTF_8".
inline std::string LocaleCaseName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (c == '.' || c == '-') c = '_';
  }
  return name;
}

// The environment of the programs a case starts: LANG the case's locale, LC_ALL and LC_CTYPE
// unset so that LANG holds.
class ProgramLocaleEnv {
 public:
  explicit ProgramLocaleEnv(const char* lang) : lang_("LANG", lang) {}

 private:
  ScopedEnv lang_;
  ScopedEnv all_{"LC_ALL", nullptr};
  ScopedEnv ctype_{"LC_CTYPE", nullptr};
};

}  // namespace qorm::test
