// The batch run's host in the editor: documents opened through the document manager, commands
// run on their first view, saves written back line by line.
#pragma once

#include <vector>

#include "TorvekRobotEditor/core/batch_run.h"

class CTorvekRobotEditorDoc;

namespace robot_editor {

class CEditorDocManager;

class CEditorBatchHost : public BatchHost {
 public:
  explicit CEditorBatchHost(CEditorDocManager& manager) : m_manager(manager) {}

  // Opens silently: a refusal's warning becomes `reason`.
  std::optional<Document> Open(const std::wstring& path, std::wstring& reason) override;
  // Called with the preset name before its command.
  void SetPresetName(int command, const std::wstring& name) override;
  CommandResult Send(Document document, int command) override;
  SaveResult Save(Document document) override;
  // The filter preset command's error text after it failed.
  std::wstring CommandError() const override { return m_commandError; }
  // Why the last save failed, from the cause the file writer left.
  std::wstring SaveError() const override { return m_saveError; }

  // Where the preset names go (the application's members), set by the application.
  std::wstring* filterPresetName = nullptr;
  std::wstring* replacePresetName = nullptr;

 private:
  CTorvekRobotEditorDoc* Find(Document document) const;

  CEditorDocManager& m_manager;
  std::wstring m_commandError;
  std::wstring m_saveError;
  std::vector<CTorvekRobotEditorDoc*> m_documents;
};

}  // namespace robot_editor
