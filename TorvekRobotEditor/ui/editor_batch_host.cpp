/*
 * Runs a batch's open, command and save steps against live editor documents. Open gives each
 * distinct document an index into m_documents, and Send and Save turn that index back into a
 * document through Find. Entries are not removed from the list, so an index keeps its meaning for
 * the host's lifetime even after its document has closed. Error texts belong to the latest Send or
 * Save and must be read before the next one.
 */
#include "TorvekRobotEditor/ui/editor_batch_host.h"

#include <algorithm>
#include <cerrno>

#include "TorvekRobotEditor/ui/editor_doc.h"
#include "TorvekRobotEditor/ui/editor_doc_manager.h"
#include "TorvekRobotEditor/ui/editor_view.h"
#include "TorvekRobotEditor/ui/filter_commands.h"

namespace robot_editor {

std::optional<BatchHost::Document> CEditorBatchHost::Open(const std::wstring& path,
                                                          std::wstring& reason) {
  // The sink is shared by all documents, so it is set for this one call only. Left in place, it
  // would swallow later warnings and point at a string that may be gone.
  CTorvekRobotEditorDoc::SetRefusalSink(&reason);
  auto* doc = dynamic_cast<CTorvekRobotEditorDoc*>(m_manager.OpenDocumentFile(path));
  CTorvekRobotEditorDoc::SetRefusalSink(nullptr);
  if (!doc) return std::nullopt;
  // A file named twice is one document.
  const auto it = std::find(m_documents.begin(), m_documents.end(), doc);
  // Opening A, B and then A again yields 0, 1 and 0.
  if (it != m_documents.end()) return static_cast<Document>(it - m_documents.begin());
  m_documents.push_back(doc);
  return m_documents.size() - 1;
}

void CEditorBatchHost::SetPresetName(int command, const std::wstring& name) {
  if (command == ID_TOOL_FILTER_PRESET && filterPresetName) *filterPresetName = name;
  if (command == ID_TOOL_REPLACE_PRESET && replacePresetName) *replacePresetName = name;
}

CTorvekRobotEditorDoc* CEditorBatchHost::Find(Document document) const {
  // An index that Open never gave out is treated like a closed document. The stored pointer may be
  // stale, so it is only compared with the open documents before a caller may use it.
  if (document >= m_documents.size()) return nullptr;
  // Still open? A command may have closed it.
  CTorvekRobotEditorDoc* doc = m_documents[document];
  const wxDocVector open = m_manager.GetDocumentsVector();
  return std::find(open.begin(), open.end(), doc) != open.end() ? doc : nullptr;
}

BatchHost::CommandResult CEditorBatchHost::Send(Document document, int command) {
  CTorvekRobotEditorDoc* doc = Find(document);
  auto* view = doc ? dynamic_cast<CTorvekRobotEditorView*>(doc->GetFirstView()) : nullptr;
  // Cleared first, so that a command that succeeds or has no text of its own does not report an
  // earlier failure.
  m_commandError.clear();
  if (view && view->RunCommand(command)) return CommandResult::kDone;
  if (command == ID_TOOL_FILTER_PRESET) m_commandError = LastFilterPresetError();
  return CommandResult::kFailed;
}

BatchHost::SaveResult CEditorBatchHost::Save(Document document) {
  CTorvekRobotEditorDoc* doc = Find(document);
  m_saveError.clear();
  if (!doc) return SaveResult::kFailed;
  // Reset so that an old error code from unrelated work is not taken for the cause of this save's
  // failure.
  errno = 0;
  const SaveResult result = SaveResultOf(doc->SaveBack());
  // The writer leaves its cause in errno (0 when the text could not be made).
  if (result == SaveResult::kFailed) {
    m_saveError = WriteFailureReason(doc->GetFilename().ToStdString(wxConvFile), errno);
  }
  return result;
}

}  // namespace robot_editor
