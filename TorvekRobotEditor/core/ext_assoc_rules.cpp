/*
 * Checks what the association dialog holds, edits the list of pairs and turns the difference
 * between two lists into change records. Extensions are compared in lower case throughout, while
 * program paths are compared exactly. CommitAssocChanges applies the records and takes over the
 * edited list only on success, so a failed change can be worked out again from the same stored
 * pairs.
 */
#include "TorvekRobotEditor/core/ext_assoc_rules.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "libQorm/filesystem/path.h"
#include "libQorm/string/regex.h"
#include "libQorm/string/string_helpers.h"

namespace robot_editor {
namespace {

using qorm::string::ToLower;

bool IsExecutableFile(const std::wstring& path) {
  const std::string bytes = qorm::filesystem::Path(path).ToFsPath().native();
  struct stat st {};
  // The regular-file test is needed because a folder can also pass the X_OK check.
  return ::stat(bytes.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(bytes.c_str(), X_OK) == 0;
}

}  // namespace

ExtAssocEditModel::Verdict ExtAssocEditModel::Check() {
  if (rangeMode) {
    if (rangeEnd < rangeStart) return {kAssocRangeOrderMessage, Focus::kNone};
    // Both ends count: 100 to 199 differ by 99 and are the 100 numbers allowed, while 100 to 200
    // is refused.
    if (rangeEnd - rangeStart > 99) return {kAssocRangeSizeMessage, Focus::kNone};
  } else {
    if (ext.empty()) return {kAssocNoExtensionMessage, Focus::kExtension};
    // Trimming comes first, or a leading space would keep the anchored pattern from reaching the
    // dots: " ..txt " becomes "txt".
    ext = qorm::string::RegexReplace(qorm::string::Trim(ext), L"^\\.*", L"");
    if (!qorm::os::IsValidAssocExtension(ext)) return {kAssocBadExtensionMessage, Focus::kExtension};
  }
  if (otherApp) {
    if (app.empty()) return {kAssocNoApplicationMessage, Focus::kApplication};
    if (!qorm::os::IsUsableAssocProgramPath(app) || !IsExecutableFile(app)) {
      return {kAssocBadApplicationMessage, Focus::kApplication};
    }
  }
  return {};
}

void SetAssocPair(std::vector<ExtAssocPair>& pairs, const std::wstring& ext, const std::wstring& app) {
  // Removing first keeps one pair per extension; a replaced pair moves to the end.
  RemoveAssocExtensions(pairs, {ext});
  pairs.push_back({ext, app});
}

void AddAssocRange(std::vector<ExtAssocPair>& pairs, int start, int end, const std::wstring& app) {
  // Numbers are not padded: 8 to 10 gives "8", "9" and "10". A start above the end adds nothing.
  for (int n = start; n <= end; ++n) SetAssocPair(pairs, std::to_wstring(n), app);
}

void RemoveAssocExtensions(std::vector<ExtAssocPair>& pairs, const std::vector<std::wstring>& exts) {
  std::vector<std::wstring> lower;
  for (const std::wstring& ext : exts) lower.push_back(ToLower(ext));
  std::erase_if(pairs, [&](const ExtAssocPair& pair) {
    return std::find(lower.begin(), lower.end(), ToLower(pair.ext)) != lower.end();
  });
}

std::vector<qorm::os::ExtAssocRecord> BuildAssocRecords(const std::vector<ExtAssocPair>& stored,
                                                        const std::vector<ExtAssocPair>& edited) {
  std::vector<qorm::os::ExtAssocRecord> records;
  for (const ExtAssocPair& old : stored) {
    const bool kept = std::any_of(edited.begin(), edited.end(), [&](const ExtAssocPair& pair) {
      return ToLower(pair.ext) == ToLower(old.ext);
    });
    // An empty program marks a removal. With txt=A and ls=B stored, and TXT=A and ls=C edited,
    // nothing is removed and the one record is ls=C.
    if (!kept) records.push_back({old.ext, L"", 0});
  }
  for (const ExtAssocPair& pair : edited) {
    const bool same = std::any_of(stored.begin(), stored.end(), [&](const ExtAssocPair& old) {
      return ToLower(old.ext) == ToLower(pair.ext) && old.app == pair.app;
    });
    if (!same) records.push_back({pair.ext, pair.app, 0});
  }
  return records;
}

int CommitAssocChanges(ExtAssocSettings& stored, const std::vector<ExtAssocPair>& edited,
                       const ExtAssocApply& apply) {
  const int result = apply(BuildAssocRecords(stored.pairs, edited));
  if (result == 0) stored.pairs = edited;
  return result;
}

}  // namespace robot_editor
