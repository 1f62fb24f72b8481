/*
 * Checks that the language is decided by the first locale variable that is set and not empty. Each
 * case carries its own small environment, which Lookup serves in place of the real one, so the
 * result does not depend on the user's settings.
 */
#include "libQorm/os/system_info.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct LanguageCase {
  const char* name;
  std::map<std::string, std::string> env;
  bool japanese;
};

const LanguageCase kLanguages[] = {
    {"nothing_set", {}, false},
    {"lang_japanese", {{"LANG", "ja_JP.UTF-8"}}, true},
    {"lang_english", {{"LANG", "en_US.UTF-8"}}, false},
    {"lc_all_wins_over_lang", {{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, false},
    {"lc_messages_wins_over_lang", {{"LC_MESSAGES", "ja_JP.eucJP"}, {"LANG", "de_DE"}}, true},
    {"empty_value_skipped", {{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, true},
    {"language_list_last", {{"LANGUAGE", "ja:en"}}, true},
    {"lang_before_language", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "ja"}}, false},
    {"upper_case_is_not_japanese", {{"LANG", "JA_JP"}}, false},
};

// Lookup is passed as a plain function pointer and cannot capture anything, so the test hands it
// the environment of the case through this pointer and clears it afterwards.
const std::map<std::string, std::string>* current_env = nullptr;

const char* Lookup(const char* name) {
  auto it = current_env->find(name);
  return it == current_env->end() ? nullptr : it->second.c_str();
}

class IsJapanese : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(IsJapanese, FirstSetLocaleVariableDecides) {
  current_env = &GetParam().env;
  EXPECT_EQ(qorm::os::IsJapanese(&Lookup), GetParam().japanese);
  current_env = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Os, IsJapanese, ::testing::ValuesIn(kLanguages),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
