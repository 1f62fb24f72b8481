// The build tree's data folder, compiled into one generated source of qorm_core.
#pragma once

namespace qorm::util {

// The folder the build generates data files into (the stroke font); programs and tests run
// from the build tree find their data there. Never empty.
const char* BuildTreeDataDir();

}  // namespace qorm::util
