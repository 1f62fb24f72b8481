/*
 * Builds a file's version strings from built-in constants once its name matches a pack module; the
 * file's contents are not read.
 */
#include "libQorm/platform/version_resource.h"

#include <string_view>
#include <system_error>

#include "libQorm/platform/pack_version.h"

namespace qorm::platform {
namespace {

// The module name that `file_name` stands for, or empty when it is none of the pack's. The
// pack's files have plain ASCII names.
std::string_view PackModuleName(std::string_view file_name) {
  for (char c : file_name) {
    if (static_cast<unsigned char>(c) >= 0x80) return {};
  }
  // Without a dot, find gives npos and the stem is the whole name. For "a.so.1" the stem is "a";
  // the full name is compared too, so a module name containing a dot can match.
  const std::string_view stem = file_name.substr(0, file_name.find('.'));
  for (std::string_view module : kPackModules) {
    if (file_name == module || stem == module) return module;
  }
  return {};
}

// Copies byte by byte, which suits ASCII only; PackModuleName has turned other names away before
// this runs.
std::wstring Widen(std::string_view ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

}  // namespace

VersionStrings PackVersionStrings(const std::filesystem::path& file) {
  std::error_code ec;
  // With the error code, a failed check counts as no regular file and does not throw.
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  const std::string file_name = file.filename().native();
  const std::string_view module = PackModuleName(file_name);
  if (module.empty()) return {};
  return {
      {L"FileDescription", Widen(module)},      {L"FileVersion", kPackFileVersion},
      {L"ProductName", kPackProductName},       {L"ProductVersion", kPackFileVersion},
      {L"LegalCopyright", kPackLegalCopyright}, {L"CompanyName", kPackCompanyName},
      {L"InternalName", Widen(module)},         {L"OriginalFilename", Widen(file_name)},
  };
}

}  // namespace qorm::platform
