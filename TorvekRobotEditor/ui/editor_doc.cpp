/*
 * Moves a robot program between its file and the control of its first view. Opening checks and
 * decodes the file, then leaves the text in m_loaded for the view to take; both save paths fetch
 * the text from the control again. m_fileBytes and m_fileCode describe what the file on disk holds
 * and change together, after an open or a completed write. SaveBack builds on that pair to keep
 * untouched lines as they were, while DoSaveDocument takes only the line-end style from it.
 */
#include "TorvekRobotEditor/ui/editor_doc.h"

#include <wx/app.h>
#include <wx/filename.h>

#include "TorvekRobotEditor/core/document_rules.h"
#include "TorvekRobotEditor/core/encoding_rules.h"
#include "TorvekRobotEditor/ui/editor_view.h"
#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/filesystem/regular_file.h"
#include "libQorm/mfc/app/win_app.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/string/code_page.h"

using robot_editor::OpenCheck;
using robot_editor::SaveOutcome;

// The document template creates documents through this run-time class information, which needs the
// default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(CTorvekRobotEditorDoc, wxDocument);

namespace {

std::wstring NameOf(const wxString& file) {
  return wxFileName(file).GetFullName().ToStdWstring();
}

wxWindow* MainWindow() {
  return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// Not owned: whoever sets it keeps the string alive until it is set back to null.
std::wstring* g_refusalSink = nullptr;

void Refuse(const std::wstring& message) {
  if (g_refusalSink) {
    *g_refusalSink = message;
  } else {
    qorm::mfc::ShowWarningMessage(message, MainWindow());
  }
}

}  // namespace

bool CTorvekRobotEditorDoc::OnNewDocument() {
  if (!wxDocument::OnNewDocument()) return false;
  m_encoding = 1;
  return true;
}

void CTorvekRobotEditorDoc::Modify(bool modified) {
  // Read before the base call, which overwrites the flag. The views are told only when the state
  // flips, so repeated edits of an already modified document do not refresh the title each time.
  const bool changed = modified != IsModified();
  wxDocument::Modify(modified);
  if (!changed) return;
  for (wxObject* view : GetViews()) static_cast<wxView*>(view)->OnChangeFilename();
}

wxString CTorvekRobotEditorDoc::GetUserReadableName() const {
  return robot_editor::TitleWithModifiedMark(
      wxDocument::GetUserReadableName().ToStdWstring(), IsModified());
}

// Null while the document has no view yet, or when the view has no control; both save functions
// treat that as a failure.
qorm::mfc::CxRichEditCtrl* CTorvekRobotEditorDoc::GetFirstControl() const {
  auto* view = dynamic_cast<CTorvekRobotEditorView*>(GetFirstView());
  return view ? view->GetRichEditCtrl() : nullptr;
}

// Views of another class or without a control count as empty, and so does a document without
// views.
bool CTorvekRobotEditorDoc::AreAllViewsEmpty() const {
  for (wxObject* view : GetViews()) {
    auto* editorView = dynamic_cast<CTorvekRobotEditorView*>(view);
    if (editorView && editorView->GetRichEditCtrl() &&
        editorView->GetRichEditCtrl()->GetTextLengthChars() != 0) {
      return false;
    }
  }
  return true;
}

bool CTorvekRobotEditorDoc::OnSaveModified() {
  if (!IsModified()) return true;
  // The base class's name is used because this class's own version would put the "*" into the
  // question.
  const std::wstring name = wxDocument::GetUserReadableName().ToStdWstring();
  switch (qorm::mfc::AppMessageBox(name + L" への変更を保存しますか?",
                                   qorm::mfc::MB_YESNOCANCEL | qorm::mfc::MB_ICONWARNING)) {
    case qorm::mfc::IDYES:
      return Save();
    case qorm::mfc::IDNO:
      // Clearing the flag drops the claim to unsaved changes without reloading the text, so the
      // same edits are not asked about again.
      Modify(false);
      return true;
    default:
      return false;
  }
}

bool CTorvekRobotEditorDoc::DoOpenDocument(const wxString& file) {
  int code = 0;
  std::string bytes;
  // The code and bytes arrive in locals and reach the members only after kOk, so a refused file
  // leaves the document's fields as they were.
  switch (robot_editor::CheckOpenable(file.ToStdString(wxConvFile), code, &bytes)) {
    case OpenCheck::kUnreadable:
      Refuse(robot_editor::UnreadableMessage(NameOf(file)));
      return false;
    case OpenCheck::kUnsupportedEncoding:
      Refuse(robot_editor::UnsupportedEncodingMessage(NameOf(file)));
      return false;
    case OpenCheck::kOk:
      break;
  }
  m_encoding = code;
  // The dereference relies on every code accepted above having a text mode; a code newly accepted
  // there needs one too.
  const auto mode = qorm::filesystem::TextModeForEncoding(
      static_cast<qorm::filesystem::TextEncoding>(code));
  // Decoding comes before the move on the next line, which empties the local bytes.
  m_loaded = robot_editor::DecodeTextToUtf8(bytes, *mode);
  m_fileBytes = std::move(bytes);
  m_fileCode = code;
  return true;
}

void CTorvekRobotEditorDoc::SetRefusalSink(std::wstring* sink) { g_refusalSink = sink; }

robot_editor::WriteBackResult CTorvekRobotEditorDoc::SaveBack() {
  using robot_editor::WriteBackResult;
  qorm::mfc::CxRichEditCtrl* ctrl = GetFirstControl();
  if (!ctrl || GetFilename().empty()) return WriteBackResult::kFailed;
  const wxCharBuffer raw = ctrl->GetTextRaw();
  const std::wstring text = qorm::string::Utf8ToWide(std::string_view(raw.data(), raw.length()));
  std::string bytes;
  // After a change of encoding the bytes read no longer say how to write: the plain save.
  WriteBackResult result = WriteBackResult::kFailed;
  // With a file read as code 1 and the encoding then set to 2, the codes differ and the whole file
  // is written anew in code 2. Once that succeeds, m_fileCode is 2 and the next write-back goes
  // line by line again.
  if (m_fileCode == m_encoding) {
    result = robot_editor::ComposeWriteBack(m_fileBytes, m_fileCode, text, bytes);
    // The file is touched only for kWritten; an unchanged or refused result skips the write and is
    // returned as it is.
    if (result == WriteBackResult::kWritten &&
        !qorm::filesystem::WriteFileAtomic(GetFilename().ToStdString(wxConvFile), bytes)) {
      result = WriteBackResult::kFailed;
    }
  } else {
    // No question callback is passed, unlike in DoSaveDocument, and a declined save is reported as
    // kRefused.
    switch (robot_editor::SaveByEncoding(text, GetFilename().ToStdString(wxConvFile), m_encoding,
                                         nullptr)) {
      case SaveOutcome::kSaved:
        result = WriteBackResult::kWritten;
        // SaveByEncoding does not hand back the bytes it wrote, so they are read from the file to
        // become the base of the next write-back.
        qorm::filesystem::ReadRegularFile(GetFilename().ToStdString(wxConvFile), bytes);
        break;
      case SaveOutcome::kDeclined:
        result = WriteBackResult::kRefused;
        break;
      case SaveOutcome::kFailed:
        break;
    }
  }
  if (result == WriteBackResult::kWritten) {
    m_fileBytes = std::move(bytes);
    m_fileCode = m_encoding;
  }
  // An unchanged text already matches the file, so it clears the mark too. Refused and failed
  // saves keep it.
  if (result == WriteBackResult::kWritten || result == WriteBackResult::kUnchanged) Modify(false);
  return result;
}

bool CTorvekRobotEditorDoc::DoSaveDocument(const wxString& file) {
  qorm::mfc::CxRichEditCtrl* ctrl = GetFirstControl();
  if (!ctrl) return false;
  // Only an explicit Yes lets the save go on; any other answer ends in kDeclined.
  auto confirm = [](int line) {
    return qorm::mfc::AskYesNoCaution(robot_editor::AnsiLossQuestion(line), MainWindow(),
                                      qorm::mfc::IDNO) == qorm::mfc::IDYES;
  };
  // The control's bytes decoded once: the toolkit's own text copy would hold a big file
  // twice more as wide text on its way.
  const wxCharBuffer bytes = ctrl->GetTextRaw();
  const std::wstring text =
      qorm::string::Utf8ToWide(std::string_view(bytes.data(), bytes.length()));
  // A file read with LF-only line ends keeps them (a one-line edit stays a one-line change
  // in version control); any other file, and a new one, gets CR LF.
  const SaveOutcome outcome =
      robot_editor::SaveByEncoding(text, file.ToStdString(wxConvFile), m_encoding, confirm,
                                   robot_editor::LineEndOfFile(m_fileBytes, m_fileCode));
  // A declined save shows no warning, since the user has just made that choice; it still returns
  // false below.
  if (outcome == SaveOutcome::kFailed) {
    qorm::mfc::ShowWarningMessage(robot_editor::SaveFailedMessage(NameOf(file)), MainWindow());
  }
  if (outcome == SaveOutcome::kSaved) {
    // What the file holds now, for a later write-back.
    m_fileBytes.clear();
    qorm::filesystem::ReadRegularFile(file.ToStdString(wxConvFile), m_fileBytes);
    m_fileCode = m_encoding;
  }
  return outcome == SaveOutcome::kSaved;
}
