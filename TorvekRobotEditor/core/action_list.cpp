/*
 * Turns the numeric conditions and action kinds of the batch replace into display texts, and holds
 * the program's one action list.
 */
#include "TorvekRobotEditor/core/action_list.h"

#include <array>
#include <string_view>


namespace robot_editor {
namespace {

// Indexed by FindCondition, so the order must follow that enum.
constexpr std::array<std::wstring_view, kConditionCount> kConditions = {
    L"すべての一致", L"最初の一致", L"最後の一致", L"最初以外の一致", L"最後以外の一致"};

struct KindTexts {
  std::wstring_view combo;
  std::wstring_view list;  // "%s" is the action's text
};
// Indexed by kind, with row 0 for the empty slot; hence one row more than kActionKindCount.
constexpr std::array<KindTexts, kActionKindCount + 1> kKinds = {{
    {L"なし", L""},
    {L"文字列を置換", L"置換(%s)"},
    {L"行の先頭へ文字列を挿入", L"先頭に挿入(%s)"},
    {L"行の末尾へ文字列を挿入", L"末尾に挿入(%s)"},
    {L"前行へ文字列を挿入", L"前行に挿入(%s)"},
    {L"次行へ文字列を挿入", L"次行に挿入(%s)"},
    {L"前々行へ文字列を挿入", L"前々行に挿入(%s)"},
    {L"次々行へ文字列を挿入", L"次々行に挿入(%s)"},
    {L"行を削除", L"行を削除"},
    {L"前行を削除", L"前行を削除"},
    {L"次行を削除", L"次行を削除"},
}};

}  // namespace

std::wstring ConditionText(int condition) {
  if (condition < 0 || condition >= kConditionCount) return {};
  return std::wstring(kConditions[static_cast<std::size_t>(condition)]);
}

std::wstring ActionKindText(int kind) {
  if (kind < 0 || kind > kActionKindCount) return {};
  return std::wstring(kKinds[static_cast<std::size_t>(kind)].combo);
}

std::wstring ActionListText(const ReplaceAction& action) {
  if (action.kind < 1 || action.kind > kActionKindCount) return {};
  const std::wstring_view list = kKinds[static_cast<std::size_t>(action.kind)].list;
  // Deletion texts hold no "%s"; going on would pass npos to replace, which throws.
  if (IsDeletionKind(action.kind)) return std::wstring(list);
  std::wstring out(list);
  const std::size_t at = out.find(L"%s");
  // Kind 1 with text G01 gives 置換(G01). A "%s" inside the action's own text stays as it is.
  return out.replace(at, 2, action.text);
}

std::vector<ActionRow>& CurrentActionList() {
  // Created at the first call; callers share and change this same list.
  static std::vector<ActionRow> list;
  return list;
}

}  // namespace robot_editor
