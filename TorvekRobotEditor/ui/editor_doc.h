// The robot program document: its encoding code, opening (refusing what cannot be written
// back), saving by the code, and the "*" of unsaved changes in its title.
#pragma once

#include <wx/docview.h>

#include <string>

#include "TorvekRobotEditor/core/write_back.h"

namespace qorm::mfc {
class CxRichEditCtrl;
}

// The document holds no text of its own: the text lives in its view's control. It keeps the
// file's encoding code (0-8), which decides how a save writes the file.
class CTorvekRobotEditorDoc : public wxDocument {
 public:
  CTorvekRobotEditorDoc() = default;

  int GetEncoding() const { return m_encoding; }
  void SetEncoding(int code) { m_encoding = code; }

  // A new document is ANSI text (code 1).
  bool OnNewDocument() override;
  // Marks unsaved changes with a leading "*" in the title shown (never "**").
  void Modify(bool modified) override;
  wxString GetUserReadableName() const override;
  // Asks "<name> への変更を保存しますか?" when modified: Yes saves (true when saved), No
  // keeps the file as it is (true), Cancel gives false.
  bool OnSaveModified() override;
  // True when the control of every view of the document holds no text.
  bool AreAllViewsEmpty() const;

  // The decoded text of the file just opened (UTF-8), handed over once to the first view.
  std::string TakeLoadedText() { return std::move(m_loaded); }
  // The control of the first view, or nullptr.
  qorm::mfc::CxRichEditCtrl* GetFirstControl() const;

  // While set, a refused open puts its warning into `sink` instead of showing it (a batch
  // run reports every refusal at its end).
  static void SetRefusalSink(std::wstring* sink);

  // Writes the first view's text back over the bytes the file held when it was read, so only
  // changed lines change (write_back.h). Written or unchanged: the document is unmodified.
  robot_editor::WriteBackResult SaveBack();

 protected:
  // Refuses, with a warning, a file that cannot be read or is no regular file, and a file in
  // a code the editor cannot write back (0 not text, 7 and 8 UTF-16 big-endian), so that no
  // save can replace it with text that was never read from it.
  bool DoOpenDocument(const wxString& file) override;
  // Writes the first view's text by the code. An ANSI save of characters the code page lacks
  // asks first (No: the file stays as it was, the document modified); a failed write shows
  // a warning. False leaves the document modified.
  bool DoSaveDocument(const wxString& file) override;

 private:
  int m_encoding = 1;
  std::string m_loaded;
  std::string m_fileBytes;  // the file's bytes as read or last written
  int m_fileCode = 0;       // their encoding code

  wxDECLARE_DYNAMIC_CLASS(CTorvekRobotEditorDoc);
};
