/*
 * Makes the decisions around a frame's status text, dropped files and unsaved changes without
 * showing any window itself. Questions and saves go through callbacks of the caller. Only the
 * status stack keeps state between calls; the other functions work from their arguments alone.
 */
#include "Lumivane/doc/frame_rules.h"

#include "libQorm/filesystem/path.h"
#include "libQorm/string/format.h"

namespace lumivane {

const std::wstring& StatusTextStack::Push(const std::wstring& text) {
  texts_.push_back(text);
  return texts_.back();
}

std::wstring StatusTextStack::Pop() {
  // Popping an empty stack is allowed and gives an empty text.
  if (!texts_.empty()) texts_.pop_back();
  return texts_.empty() ? std::wstring() : texts_.back();
}

DropPlan PlanDrop(const std::vector<std::filesystem::path>& files) {
  DropPlan plan;
  for (const auto& file : files) {
    if (qorm::filesystem::Path(file).HasExtension(L"stl")) {
      plan.addModels.push_back(file);
      continue;
    }
    plan.open = file;
    // The first file that is not an STL ends the plan. Dropping a.stl, b.kqz and c.stl adds a.stl,
    // opens b.kqz and ignores c.stl.
    break;
  }
  return plan;
}

bool IsCatalogueDownload(const std::filesystem::path& file,
                         const std::filesystem::path& tempFolder) {
  if (tempFolder.empty()) return false;
  const qorm::filesystem::Path folder = qorm::filesystem::Path(file).GetParentPath();
  const qorm::filesystem::Path expected =
      qorm::filesystem::Path(tempFolder).Combine(L"TorvekCorbane");
  return qorm::filesystem::CompareNamesNoCase(folder.GetText(), expected.GetText()) == 0;
}

std::wstring SaveChangesQuestion(const std::wstring& title) {
  return qorm::string::FormatText(L"%s への変更を保存しますか？", title);
}

bool SaveModifiedBeforeReplacing(bool modified, const std::wstring& title,
                                 const std::function<SaveAnswer(const std::wstring&)>& ask,
                                 const std::function<bool()>& doSave) {
  if (!modified) return true;
  switch (ask(SaveChangesQuestion(title))) {
    // A save that fails or is cancelled returns false, which keeps the document from being
    // replaced.
    case SaveAnswer::kYes: return doSave();
    case SaveAnswer::kNo: return true;
    case SaveAnswer::kCancel: return false;
  }
  return false;
}

}  // namespace lumivane
