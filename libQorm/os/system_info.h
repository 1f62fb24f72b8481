// The user's interface language and the operating-system version code.
#pragma once

namespace qorm::os {

// Looks up an environment variable; null when it is not set.
using EnvironmentLookup = const char* (*)(const char* name);

// True when the user's interface language is Japanese: the first of LC_ALL, LC_MESSAGES,
// LANG and LANGUAGE that is set and not empty starts with "ja". Unset or other languages give
// false. Never fails.
bool IsJapanese();

// IsJapanese with the environment read through `lookup`, so tests can set the language.
bool IsJapanese(EnvironmentLookup lookup);

// The code of the running operating system in the scale the pack compares against (60 and
// above is a modern system). Always 100, the code of a current system.
int GetOSVersionCode();

}  // namespace qorm::os
