// The holder, segment and assembly editors run from the library browser on a virtual display,
// with the library and the profile in a temporary tree: segment commands and the range check,
// nested pickers and the editor's own GL context, round trips into the store, screenshots.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Corvelle/library/assembly_property_dialog.h"
#include "Corvelle/library/browser_window.h"
#include "Corvelle/library/corvelle_dialog.h"
#include "Corvelle/library/holder_property_dialog.h"
#include "Corvelle/library/holder_segment_dialog.h"
#include "Corvelle/store/corvelle.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/opengl_wnd.h"
#include "tests/corvelle_library/editor_ui_support.h"
#include "tests/support/temp_dir.h"

// X11 last: its macros clash with names in Eigen and GoogleTest.
#include <GL/glx.h>

namespace Corvelle {
namespace {

using qorm::mfc::CxListCtrl;
using qorm::test::PumpEvents;
using test::Command;
using test::Press;
using test::Type;
using test::WhenNestedShown;

// Drives the holder and assembly editors through real modal dialogs. RunBrowser blocks in DoModal
// while a callback works on the browser, and further callbacks work on the editors, pickers and
// warnings opened from it. A hook for a nested dialog has to be set up before the press or command
// that opens it, because that call returns after the nested dialog has closed. SetUp seeds the
// library file with a mill, a wire and a holder, and once the browser is gone Stored opens the
// same file again to check what was saved.
CxListCtrl* ListOf(wxWindow* dialog, int id) {
  return dynamic_cast<CxListCtrl*>(dialog->FindWindow(id));
}

std::wstring TextOf(wxWindow* dialog, int id) {
  wxWindow* window = dialog->FindWindow(id);
  if (auto* text = dynamic_cast<wxTextCtrl*>(window)) return text->GetValue().ToStdWstring();
  return window != nullptr ? window->GetLabel().ToStdWstring() : L"<none>";
}

// ChangeValue sends no text event, so the dialog gets the new text when it reads the field itself.
// The ASSERT leaves just this helper; the calling test goes on.
void SetText(wxWindow* dialog, int id, const wchar_t* text) {
  auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
  ASSERT_NE(field, nullptr) << id;
  field->ChangeValue(text);
}

// Selects the list row whose name column reads `name`.
void SelectByName(CxListCtrl* list, const std::wstring& name) {
  for (int row = 0; row < list->GetItemCount(); ++row) {
    if (list->GetItemText(row, 1) != name) continue;
    // The old selection goes first, so the picker hands back the named row and not one that was
    // selected before.
    list->ClearSelection();
    list->SelectItem(row);
    return;
  }
  ADD_FAILURE() << "no row named " << wxString(name);
}

// GoogleTest builds a new fixture object for each test, so the tests share no library file and one
// test's records don't show up in another's counts.
class HolderAssemblyUiTest : public qorm::test::ProfileUiTest {
 protected:
  void SetUp() override {
    ProfileUiTest::SetUp();
    qorm::cnc::Corvelle store;
    ASSERT_EQ(store.OpenLibrary(Library()), 0);
    // Diameter 10 and overall length 80 come back in the assembly editor's tool line as 径(10) and
    // 全長(80).
    qorm::cnc::Tool mill(10, 30, 80);
    mill.TYPE = 101;
    mill.NAME = L"mill";
    ASSERT_EQ(store.InsertTool(mill), 0);
    qorm::cnc::Tool wire;
    // The assembly editor refuses this record as its tool, which the picker test relies on.
    wire.TYPE = 401;
    wire.NAME = L"wire";
    wire.DIA = 0.25;
    wire.LENGTH = 150;
    ASSERT_EQ(store.InsertTool(wire), 0);
    qorm::cnc::Holder holder;
    holder.NAME = L"collet";
    holder.TYPE = 101;
    holder.TYPE2 = 201;
    // The last number of a segment is its height: 30 + 25 = 55, the total that the assembly editor
    // shows for this holder.
    holder.SEGMENTS = {{63, 63, 30}, {40, 30, 25}};
    ASSERT_EQ(store.InsertHolder(holder), 0);
  }

  std::wstring Library() const { return (dir_ / "library.tdb").wstring(); }

  // Runs the browser in edit-only mode in `mode`; `act` runs once its list is filled.
  int RunBrowser(int mode, std::function<void(wxDialog*)> act) {
    CCorvelleDialog dialog;
    dialog.SetLibraryPath(Library().c_str());
    dialog.SetEditOnly(true);
    // Mode 1 lists holders and mode 2 assemblies.
    dialog.SetMode(mode);
    qorm::test::WhenModalShown([act](wxDialog* shown) {
      test::WaitForBrowserFill(shown);
      act(shown);
    });
    return dialog.DoModal();
  }

  // Opens the editor from the browser with command or button `id` and runs `act` on it once
  // its deferred start (the first preview) has run.
  static void OpenEditor(wxDialog* browser, int id, std::function<void(wxDialog*)> act) {
    // Set up before the event is sent: the handler runs the editor modally, so ProcessEvent
    // returns after `act` has finished and the editor is closed. Tests can therefore check the
    // browser's list right after OpenEditor.
    new WhenNestedShown(browser, [act](wxDialog* editor) {
      qorm::test::PumpUntilShown(editor);
      act(editor);
    });
    // wxWidgets matches a handler by event type as well as by id, so the properties command has to
    // arrive as a menu event and the add buttons as button events.
    wxCommandEvent event(id == kPropertiesCommand ? wxEVT_MENU : wxEVT_BUTTON, id);
    browser->GetEventHandler()->ProcessEvent(event);
  }

  // Answers the next warning inside `owner` with OK; the count of warnings answered.
  static std::shared_ptr<int> AnswerNextWarning(wxDialog* owner) {
    // The counter is shared because the callback runs after this function has returned. It is 0
    // when handed out and 1 once the press that raises the warning comes back.
    auto seen = std::make_shared<int>(0);
    new WhenNestedShown(
        owner,
        [seen](wxDialog* box) {
          ++*seen;
          Press(box, wxID_OK);
        },
        L"警告");
    return seen;
  }

  // A new store object reads the file, so the result is what was really saved and not what a
  // dialog holds in memory. The record type follows from the getter passed in. Open is checked
  // with EXPECT because ASSERT does not compile in a function that returns a value.
  template <class Record>
  std::vector<Record> Stored(int (qorm::cnc::Corvelle::*get_all)(std::vector<Record>&)) {
    qorm::cnc::Corvelle store;
    std::vector<Record> records;
    EXPECT_EQ(store.Open(Library()), 0);
    (store.*get_all)(records);
    return records;
  }

  qorm::test::TempDir dir_;
};

// Adds and moves a segment in a new holder, then cancels. A question on Cancel would keep the
// editor modal and fail the last check, and the store must still hold just the seeded holder.
TEST_F(HolderAssemblyUiTest, SegmentCommandsAndRangeCheckNeverAskOnCancel) {
  RunBrowser(1, [](wxDialog* browser) {
    OpenEditor(browser, kAddHolderId, [](wxDialog* editor) {
      EXPECT_EQ(editor->GetTitle(), L"新規ホルダー");
      EXPECT_EQ(editor->FindWindow(wxID_OK)->GetLabel(), L"登録");
      CxListCtrl* list = ListOf(editor, kEditorListId);
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->GetItemCount(), 1);
      // The columns are upper diameter, height and lower diameter, so a new holder starts with one
      // segment of 30 across and 15 high.
      EXPECT_EQ(list->GetItemText(0, 0) + L"|" + list->GetItemText(0, 1) + L"|" +
                    list->GetItemText(0, 2),
                L"30|15|30");
      qorm::test::SaveScreenshot(editor, qorm::test::ShotDir() / "holder_editor.png");

      // A new segment: 0 is refused by the range check, 20+5 becomes 25.
      new WhenNestedShown(editor, [](wxDialog* segment) {
        EXPECT_EQ(segment->GetTitle(), L"セグメント");
        SetText(segment, CHolderSegmentDialog::kUpperId, L"20+5");
        SetText(segment, CHolderSegmentDialog::kHeightId, L"0");
        SetText(segment, CHolderSegmentDialog::kLowerId, L"12.5");
        // Set up before OK is pressed. The press returns after the warning has been answered, so
        // the count can be checked on the next line.
        const auto warned = AnswerNextWarning(segment);
        Press(segment, wxID_OK);
        EXPECT_EQ(*warned, 1);
        EXPECT_TRUE(segment->IsModal());
        // The sum is worked out and written back into its field even though the height made OK
        // fail.
        EXPECT_EQ(TextOf(segment, CHolderSegmentDialog::kUpperId), L"25");
        SetText(segment, CHolderSegmentDialog::kHeightId, L"999.999");
        qorm::test::PumpUntilShown(segment);
        qorm::test::SaveScreenshot(segment, qorm::test::ShotDir() / "holder_segment_dialog.png");
        Press(segment, wxID_OK);
        EXPECT_FALSE(segment->IsModal());
      });
      Press(editor, CHolderPropertyDialog::kAddSegmentId);
      ASSERT_EQ(list->GetItemCount(), 2);
      // The new segment is appended and selected, so the move command below acts on it and not on
      // the default segment.
      EXPECT_EQ(list->GetSelectedIndex(), 1);
      EXPECT_EQ(list->GetItemText(1, 0), L"25");
      EXPECT_EQ(list->GetItemText(1, 1), L"999.999");
      EXPECT_EQ(list->GetItemText(1, 2), L"12.5");
      // Moving it first, then Cancel: the segment commands leave nothing to ask about.
      Command(editor, CHolderPropertyDialog::kSegmentToFirstCommand);
      EXPECT_EQ(list->GetSelectedIndex(), 0);
      EXPECT_EQ(list->GetItemText(0, 0), L"25");
      // Escape leaves the editor open; the Cancel press after it is what closes it.
      qorm::test::SendKey(editor, WXK_ESCAPE);
      EXPECT_TRUE(editor->IsModal());
      Press(editor, wxID_CANCEL);
      EXPECT_FALSE(editor->IsModal());
    });
    Press(browser, wxID_CANCEL);
  });
  EXPECT_EQ(Stored(&qorm::cnc::Corvelle::GetAllHolders).size(), 1u);
}

// Adds a holder by name alone, then opens it again, deletes its one segment and tries to save. The
// refused OK and the Cancel after it must leave the stored holder with its default segment.
TEST_F(HolderAssemblyUiTest, HolderAddAndEditRoundTripAndNoSegmentIsRefused) {
  RunBrowser(1, [](wxDialog* browser) {
    CxListCtrl* rows = ListOf(browser, kListId);
    ASSERT_EQ(rows->GetItemCount(), 1);
    OpenEditor(browser, kAddHolderId, [](wxDialog* editor) {
      Type(editor, kEditorGridId, L"NAME", L"added holder");
      Press(editor, wxID_OK);
      EXPECT_FALSE(editor->IsModal());
    });
    ASSERT_EQ(rows->GetItemCount(), 2);
    // The new row has to be selected, since the properties command below opens the selected
    // record.
    ASSERT_GE(rows->GetSelectedIndex(), 0);
    EXPECT_EQ(rows->GetItemText(rows->GetSelectedIndex(), 1), L"added holder");
    OpenEditor(browser, kPropertiesCommand, [](wxDialog* editor) {
      EXPECT_EQ(editor->GetTitle(), L"ホルダープロパティ");
      EXPECT_EQ(editor->FindWindow(wxID_OK)->GetLabel(), L"更新");
      CxListCtrl* list = ListOf(editor, kEditorListId);
      // The delete command works on the selected segment, so the row is selected first.
      list->SelectItem(0);
      Command(editor, CHolderPropertyDialog::kDeleteSegmentCommand);
      EXPECT_EQ(list->GetItemCount(), 0);
      EXPECT_EQ(list->GetSelectedIndex(), -1);
      const auto warned = AnswerNextWarning(editor);
      Press(editor, wxID_OK);
      EXPECT_EQ(*warned, 1);
      EXPECT_TRUE(editor->IsModal());
      Press(editor, wxID_CANCEL);
      EXPECT_FALSE(editor->IsModal());
    });
    Press(browser, wxID_CANCEL);
  });
  const auto holders = Stored(&qorm::cnc::Corvelle::GetAllHolders);
  ASSERT_EQ(holders.size(), 2u);
  // The order in which the store returns holders is left open. If neither has the name, the second
  // is taken and the next check fails on it.
  const qorm::cnc::Holder& added = holders[0].NAME == L"added holder" ? holders[0] : holders[1];
  EXPECT_EQ(added.NAME, L"added holder");
  // The default segment, listed as 30|15|30, is stored with the height last. It is still there
  // because the deletion ended in Cancel.
  EXPECT_EQ(added.SEGMENTS, (std::vector<qorm::cnc::HolderSegment>{{30, 30, 15}}));
}

TEST_F(HolderAssemblyUiTest, PickersHandBackRecordsAndThePreviewKeepsItsContext) {
  RunBrowser(2, [](wxDialog* browser) {
    OpenEditor(browser, kAddAssemblyId, [](wxDialog* editor) {
      EXPECT_EQ(editor->GetTitle(), L"新規アセンブリ");
      EXPECT_EQ(TextOf(editor, CAssemblyPropertyDialog::kToolLineId), L"選択されていません");
      // Without a tool OK is refused.
      auto warned = AnswerNextWarning(editor);
      Press(editor, wxID_OK);
      EXPECT_EQ(*warned, 1);
      ASSERT_TRUE(editor->IsModal());

      auto* preview = dynamic_cast<qorm::mfc::CxOpenGLWnd*>(editor->FindWindow(kEditorPreviewId));
      ASSERT_NE(preview, nullptr);
      // Makes the editor's context current so that the next line can keep it as the reference for
      // the comparisons after each picker.
      ASSERT_TRUE(preview->MakeCurrent());
      const GLXContext own = glXGetCurrentContext();
      GLXContext picker_context = nullptr;
      // Press returns when the picker has closed, so the references captured here stay valid and
      // picker_context is filled on return.
      auto pick = [&picker_context](wxDialog* owner, int button, const wchar_t* name) {
        new WhenNestedShown(owner, [&picker_context, name](wxDialog* picker) {
          test::WaitForBrowserFill(picker);
          SelectByName(ListOf(picker, kListId), name);
          qorm::test::PumpUntilShown(picker);
          // Read while the picker is still open, after it has been pumped until shown, so this is
          // the context current during the picker and not the one restored later.
          picker_context = glXGetCurrentContext();
          Press(picker, wxID_OK);
        });
        Press(owner, button);
      };

      // A wire is refused and the tool stays unpicked.
      warned = AnswerNextWarning(editor);
      pick(editor, CAssemblyPropertyDialog::kSelectToolId, L"wire");
      EXPECT_EQ(*warned, 1);
      EXPECT_EQ(TextOf(editor, CAssemblyPropertyDialog::kToolLineId), L"選択されていません");

      // Taken before the pick, so a higher count afterwards shows that choosing the tool redrew
      // the preview.
      const int redraws = preview->GetRedrawCount();
      pick(editor, CAssemblyPropertyDialog::kSelectToolId, L"mill");
      EXPECT_EQ(TextOf(editor, CAssemblyPropertyDialog::kToolLineId),
                L" スクエアエンドミル/mill/径(10)/全長(80)");
      EXPECT_GT(preview->GetRedrawCount(), redraws);
      // Checked for null as well, because a null context would also differ from the editor's and
      // let the next check pass.
      EXPECT_NE(picker_context, nullptr);
      EXPECT_NE(picker_context, own);
      EXPECT_EQ(glXGetCurrentContext(), own);

      pick(editor, CAssemblyPropertyDialog::kAddHolderId, L"collet");
      CxListCtrl* holders = ListOf(editor, kEditorListId);
      ASSERT_EQ(holders->GetItemCount(), 1);
      EXPECT_EQ(holders->GetItemText(0, 1), L"collet");
      // Total height of the seeded holder's segments, 30 + 25.
      EXPECT_EQ(holders->GetItemText(0, 2), L"55");
      EXPECT_EQ(glXGetCurrentContext(), own);
      EXPECT_FALSE(editor->FindWindow(61014 - 40000)->IsShown());  // register-as-new
      // A negative projection is accepted: the holders sit below the tool's origin.
      Type(editor, kEditorGridId, L"PROJECTION", L"-30");
      Type(editor, kEditorGridId, L"NAME", L"mill in collet");
      // The preview follows the typed projection with a delay, so events are pumped until its
      // lowest point reaches -30, where |-30 + 30| = 0 is below the tolerance. The check after it
      // reports the real value if that doesn't happen.
      qorm::test::PumpUntil([&] { return std::abs(preview->bounds.min.z() + 30) < 1e-6; });
      EXPECT_NEAR(preview->bounds.min.z(), -30, 1e-6);
      qorm::test::SaveScreenshot(editor, qorm::test::ShotDir() / "assembly_editor.png");
      Press(editor, wxID_OK);
      EXPECT_FALSE(editor->IsModal());
    });
    Press(browser, wxID_CANCEL);
  });
  const auto assemblies = Stored(&qorm::cnc::Corvelle::GetAllAssemblies);
  ASSERT_EQ(assemblies.size(), 1u);
  EXPECT_EQ(assemblies[0].NAME, L"mill in collet");
  EXPECT_EQ(assemblies[0].PROJECTION, -30);
  // The tool and the holder are read back through the assembly, which shows that both picks were
  // saved with it.
  EXPECT_EQ(assemblies[0].tool.NAME, L"mill");
  ASSERT_EQ(assemblies[0].holders.size(), 1u);
  EXPECT_EQ(assemblies[0].holders[0].NAME, L"collet");
}

}  // namespace
}  // namespace Corvelle
