// The viewer program as the census and the journeys run it (tests/lumivane_ui/viewer_app_main.cpp
// starts it at the first case's set-up).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Lumivane/app/lumivane_app.h"

namespace lumivane::test {

// The program's application object, once started.
CLumivaneApp& App();
// The folder that holds the program's settings ("config"), data ("data") and temporary
// ("tmp") folders.
const std::filesystem::path& ViewerFolder();
// The one file of the recent-file list the program finds at start: a path file in a folder
// with a Japanese name below the data folder.
std::filesystem::path RecentPathFile();

}  // namespace lumivane::test
