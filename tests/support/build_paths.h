// Folders and helper programs of this source and build tree, for the tests. They come from
// one generated source of qorm_test_support, so no test object holds a path of the clone.
#pragma once

#include <filesystem>

namespace qorm::test {

// tests/data of the sources: the fixtures.
std::filesystem::path TestDataDir();

// Files by others beside the project (../shared/corpus of the sources), when present; tests
// that read it skip when it is absent.
std::filesystem::path SharedCorpusDir();

// The helper program that tests start as a child process (tests/qorm_platform/child_helper.cpp).
std::filesystem::path ChildHelperProgram();

// The sample program on the application base (tests/qorm_mfc/app_sample.cpp); empty when the
// build has no user interface.
std::filesystem::path AppSampleProgram();

// "screenshots" in the build folder, where UI tests save the pictures they take.
std::filesystem::path ScreenshotDir();

}  // namespace qorm::test
