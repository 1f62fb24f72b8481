// What the file-extension association dialogs decide without a window: the checks of the
// edit dialog, the edits of the pair list and the change records the command applies.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TorvekRobotEditor/core/settings.h"
#include "libQorm/os/ext_assoc.h"

namespace robot_editor {

inline constexpr wchar_t kAssocFailedMessage[] = L"拡張子の関連付けに失敗しました";
inline constexpr wchar_t kAssocDeleteQuestion[] = L"選択されている関連付けを削除します。\nよろしいですか？";
inline constexpr wchar_t kAssocRangeOrderMessage[] =
    L"連番指定が異常です\n\n開始値<終了値 で入力して下さい";
inline constexpr wchar_t kAssocRangeSizeMessage[] =
    L"連番指定が異常です\n\n一度に指定できる最大範囲は 99 までです";
inline constexpr wchar_t kAssocNoExtensionMessage[] = L"拡張子が入力されていません";
inline constexpr wchar_t kAssocBadExtensionMessage[] = L"拡張子に使用できない文字が含まれています";
inline constexpr wchar_t kAssocNoApplicationMessage[] =
    L"関連付けを行うアプリケーションが指定されていません";
inline constexpr wchar_t kAssocBadApplicationMessage[] =
    L"指定されたアプリケーションは関連付けに使用できません";

// The values of the edit dialog (365) and its OK check.
struct ExtAssocEditModel {
  bool extFixed = false;   // the extension of an existing pair: not to be changed
  bool rangeMode = false;  // a numbered range instead of one extension
  bool otherApp = false;   // another program instead of this editor
  int rangeStart = 100;
  int rangeEnd = 199;
  std::wstring ext;
  std::wstring app;

  // Where a refused OK puts the focus.
  enum class Focus { kNone, kExtension, kApplication };
  struct Verdict {
    std::wstring message;  // the warning; empty when the values pass
    Focus focus = Focus::kNone;
  };
  // The OK check. Range mode: the end below the start, or more than 100 numbers, is refused.
  // Extension mode: an empty text is refused; otherwise it is trimmed and stripped of its
  // leading dots (kept in `ext`, also when it is then refused), and must pass
  // qorm::os::IsValidAssocExtension. Another program: an empty path is refused, and so is one
  // that holds '%' or a control character, is not absolute or is no executable file.
  Verdict Check();
};

// Replaces the pair of the same extension (case ignored) by {ext, app}, appended at the end.
void SetAssocPair(std::vector<ExtAssocPair>& pairs, const std::wstring& ext, const std::wstring& app);
// SetAssocPair for each number from `start` to `end` (inclusive) in decimal.
void AddAssocRange(std::vector<ExtAssocPair>& pairs, int start, int end, const std::wstring& app);
// Removes every pair whose extension equals one of `exts` (case ignored).
void RemoveAssocExtensions(std::vector<ExtAssocPair>& pairs, const std::vector<std::wstring>& exts);

// The change records from the stored pairs to the edited ones, removals first: every stored
// extension missing from the edited list (case ignored) with an empty program, then every
// edited pair no stored pair has with the same extension (case ignored) and program (the
// same bytes: file names that differ in case name two programs).
std::vector<qorm::os::ExtAssocRecord> BuildAssocRecords(const std::vector<ExtAssocPair>& stored,
                                                        const std::vector<ExtAssocPair>& edited);

// Applies the change from `stored` to `edited` through `apply` (qorm::os::SetExtAssoc),
// also when there is none; `stored` becomes `edited` only when it returns 0. Returns what
// `apply` returned.
using ExtAssocApply = std::function<int(const std::vector<qorm::os::ExtAssocRecord>&)>;
int CommitAssocChanges(ExtAssocSettings& stored, const std::vector<ExtAssocPair>& edited,
                       const ExtAssocApply& apply);

}  // namespace robot_editor
