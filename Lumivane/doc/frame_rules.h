// The main frame's rules that need no window: status-text stack, drops, the save question.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumivane {

// The stack of status texts that long operations push; the status bar shows the newest.
// Each operation returns the text the status bar shows afterwards (empty: cleared).
class StatusTextStack {
 public:
  const std::wstring& Push(const std::wstring& text);
  // Removes the newest text when there is one; popping an empty stack only clears.
  std::wstring Pop();
  void Clear() { texts_.clear(); }
  std::size_t size() const { return texts_.size(); }

 private:
  std::vector<std::wstring> texts_;  // newest last
};

// What a drop of files does: every STL file (extension "stl" in any case) up to the first
// other file is added to the scene; that other file is opened as the document, and the
// files after it are not handled.
struct DropPlan {
  std::vector<std::filesystem::path> addModels;
  std::optional<std::filesystem::path> open;
};
DropPlan PlanDrop(const std::vector<std::filesystem::path>& files);

// True when `file` lies directly in the folder "TorvekCorbane" (any case) of `tempFolder`,
// where the e-catalogue browser leaves its downloads: such a document keeps its bare file
// name as its path name and is not added to the recent files.
bool IsCatalogueDownload(const std::filesystem::path& file,
                         const std::filesystem::path& tempFolder);

// "%s への変更を保存しますか？" with the document's title.
std::wstring SaveChangesQuestion(const std::wstring& title);

enum class SaveAnswer { kYes, kNo, kCancel };

// The question asked before a modified document is replaced or closed. Returns true when
// the caller may go on: the document was not modified, the user declined to save, or the
// save succeeded. Cancel, or a save that failed, returns false and the document stays as it
// is (nothing is lost).
bool SaveModifiedBeforeReplacing(bool modified, const std::wstring& title,
                                 const std::function<SaveAnswer(const std::wstring&)>& ask,
                                 const std::function<bool()>& doSave);

}  // namespace lumivane
