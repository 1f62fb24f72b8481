/*
 * Adapts wxWidgets' document manager to the editor's single document type. The constructor
 * registers the template through which every document and view is created, and OpenDocumentFile
 * prepares the way before handing the path to CreateDocument. The recent-file list lives in the wx
 * file history while the program runs; LoadRecentFiles fills it after construction, and
 * SaveRecentFiles must run before the manager is deleted.
 */
#include "TorvekRobotEditor/ui/editor_doc_manager.h"

#include <wx/filehistory.h>

#include <filesystem>

#include "TorvekRobotEditor/ui/editor_doc.h"
#include "TorvekRobotEditor/ui/editor_view.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/platform/profile.h"

namespace robot_editor {

namespace {
std::wstring EntryName(int n) { return L"File" + std::to_wstring(n); }
}  // namespace

// Passing false keeps the base constructor from initializing, because a virtual call made there
// would reach the base's OnCreateFileHistory and not the override.
CEditorDocManager::CEditorDocManager() : wxDocManager(0, false) {
  Initialize();  // here, so that the file history is this class's
  // The template registers itself with the manager, which then owns and deletes it, so the pointer
  // is not kept.
  new wxDocTemplate(this, L"TorvekRobotCodeEditor", L"*", L"", L"",
                    L"TorvekRobotCodeEditor.Document", L"TorvekRobotCodeEditor.View",
                    CLASSINFO(CTorvekRobotEditorDoc), CLASSINFO(CTorvekRobotEditorView));
}

wxString CEditorDocManager::MakeNewDocumentName() {
  // The counter only grows: closing 無題2 does not free its number, and the next new document is
  // 無題3.
  return wxString(L"無題") << ++m_untitledCount;
}

wxFileHistory* CEditorDocManager::OnCreateFileHistory() {
  // The base class owns the returned history. Its four entries use menu ids 20100 to 20103, which
  // must stay free of other commands.
  return new wxFileHistory(kRecentFileCount, kRecentFirstMenuId);
}

wxDocument* CEditorDocManager::OpenDocumentFile(const wxString& path) {
  const wxDocVector documents = GetDocumentsVector();
  if (documents.size() == 1) {
    auto* only = dynamic_cast<CTorvekRobotEditorDoc*>(documents.front());
    // An empty file opened from disk qualifies as well as an untitled document. When the path is
    // its own, the document stays, so that CreateDocument can activate it.
    if (only && !only->IsModified() && only->AreAllViewsEmpty() &&
        only->GetFilename() != path) {
      CloseDocument(only, true);
    }
  }
  // The silent flag makes wx use the given path without prompting for a file.
  return CreateDocument(path, wxDOC_SILENT);
}

bool CEditorDocManager::SaveAllDocuments() {
  bool all = true;
  // The loop runs over a copy of the document list, so changes to the manager's list during a save
  // do not disturb it.
  for (wxDocument* doc : GetDocumentsVector()) {
    if (!doc->Save()) all = false;
  }
  return all;
}

void CEditorDocManager::AddFileToHistory(const wxString& file) {
  std::error_code ec;
  std::filesystem::path absolute =
      std::filesystem::absolute(qorm::filesystem::WideToPath(file.ToStdWstring()), ec);
  if (ec) absolute = qorm::filesystem::WideToPath(file.ToStdWstring());
  // Normalizing works on the text alone, so the file need not exist: "jobs/../main.ls" under
  // "/work" is listed as "/work/main.ls", and different spellings do not become separate entries.
  wxDocManager::AddFileToHistory(qorm::filesystem::PathToWide(absolute.lexically_normal()));
}

void CEditorDocManager::LoadRecentFiles() {
  wxFileHistory* history = GetFileHistory();
  if (!history) return;
  std::vector<std::wstring> files;
  for (int n = 1; n <= kRecentFileCount; ++n) {
    std::wstring file =
        qorm::platform::ApplicationProfile().GetString(kRecentFileSection, EntryName(n), L"");
    // Gaps close up: with only File1 and File3 set, the list holds those two, and File3 is added
    // to the history before File1.
    if (!file.empty()) files.push_back(std::move(file));
  }
  // The history puts each added file first: the oldest goes in first.
  for (auto it = files.rbegin(); it != files.rend(); ++it) history->AddFileToHistory(*it);
}

std::vector<std::wstring> CEditorDocManager::GetRecentFiles() const {
  std::vector<std::wstring> files;
  if (wxFileHistory* history = GetFileHistory()) {
    for (std::size_t i = 0; i < history->GetCount(); ++i) {
      files.push_back(history->GetHistoryFile(i).ToStdWstring());
    }
  }
  return files;
}

bool CEditorDocManager::SaveRecentFiles() const {
  const std::vector<std::wstring> files = GetRecentFiles();
  std::vector<qorm::platform::ProfileValue> values;
  for (int n = 1; n <= kRecentFileCount; ++n) {
    const auto index = static_cast<std::size_t>(n - 1);
    // All four entries are written each time. With two recent files, File3 and File4 become empty,
    // which erases older names there and is skipped on loading.
    values.push_back({kRecentFileSection, EntryName(n), index < files.size() ? files[index] : L""});
  }
  return qorm::platform::ApplicationProfile().WriteStrings(values);
}

}  // namespace robot_editor
