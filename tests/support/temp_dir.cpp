/*
 * Gives a test its own uniquely named folder and deletes it with the object, with helpers that
 * write and read files byte for byte; setup and write failures throw, cleanup failures are
 * ignored.
 */
#include "tests/support/temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "tests/support/build_paths.h"

namespace qorm::test {

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "qorm-test-XXXXXX").string();
  // mkdtemp fills in the X characters in place, so templ holds the real path only after this call.
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  if (std::getenv("QORM_TEST_KEEP_TEMP")) {
    std::fprintf(stderr, "kept temporary directory %s\n", path_.c_str());
    return;
  }
  std::error_code ec;
  // The error_code overload reports a failed removal through ec, because an exception must not
  // leave a destructor.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(std::string_view name, std::string_view bytes) const {
  std::filesystem::path file = path_ / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path DataFile(std::string_view relative) { return TestDataDir() / relative; }

}  // namespace qorm::test
