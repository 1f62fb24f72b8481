// The editor's document manager: its one template, the "無題" names of new documents, the
// recent-file list of four kept in the profile, opening over an empty untitled document,
// and saving every document.
#pragma once

#include <wx/docview.h>

#include <string>
#include <vector>

namespace robot_editor {

inline constexpr int kRecentFileCount = 4;
inline constexpr int kRecentFirstMenuId = 20100;
inline constexpr wchar_t kRecentFileSection[] = L"Recent File List";

class CEditorDocManager : public wxDocManager {
 public:
  // Registers the template (document CTorvekRobotEditorDoc, view CTorvekRobotEditorView,
  // no file filter or extension, type "TorvekRobotCodeEditor.Document").
  CEditorDocManager();

  // "無題1", "無題2", ... for the documents made new in this run.
  wxString MakeNewDocumentName() override;
  wxFileHistory* OnCreateFileHistory() override;

  // When the only open document is unmodified and every view of it is empty, it is closed
  // first; then `path` is opened (an open document of that path is activated instead).
  // Null when the file was refused.
  wxDocument* OpenDocumentFile(const wxString& path);
  // Saves every document in the order they were opened (an untitled one asks for a name).
  // False when a save failed or was cancelled; the rest are still saved.
  bool SaveAllDocuments();
  // Adds the file by its absolute name, so that the list opens it again whichever folder the
  // editor starts from next time.
  void AddFileToHistory(const wxString& file) override;

  // The recent files "File1" ... "File4" of section "Recent File List" of the application
  // profile, most recent first.
  void LoadRecentFiles();
  // Writes them back; false when the profile refused.
  bool SaveRecentFiles() const;
  std::vector<std::wstring> GetRecentFiles() const;

 private:
  int m_untitledCount = 0;
};

}  // namespace robot_editor
