// Editor documents opened through a document manager, for the UI tests that run the views'
// commands. A derived fixture makes `manager_` in its SetUp.
#pragma once

#include <wx/docview.h>

#include <filesystem>

#include "TorvekRobotEditor/ui/editor_doc.h"
#include "TorvekRobotEditor/ui/editor_view.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace robot_editor::test {

class EditorDocumentTest : public qorm::test::UiTest {
 protected:
  void TearDown() override {
    manager_->CloseDocuments(true);
    delete manager_;
    // The closed documents' windows go before the next case.
    EXPECT_TRUE(qorm::test::PumpUntil(qorm::test::NothingLeftToDelete));
    qorm::test::ClearPrimarySelection();
  }
  CTorvekRobotEditorDoc* Open(const std::filesystem::path& file) {
    return dynamic_cast<CTorvekRobotEditorDoc*>(
        manager_->CreateDocument(wxString(file.string()), wxDOC_SILENT));
  }
  static CTorvekRobotEditorView* ViewOf(CTorvekRobotEditorDoc* doc) {
    return dynamic_cast<CTorvekRobotEditorView*>(doc->GetFirstView());
  }

  wxDocManager* manager_ = nullptr;
};

}  // namespace robot_editor::test
