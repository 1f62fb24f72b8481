/*
 * Shows the points of one path in a modeless window and edits them through editor_. Menu, toolbar,
 * keys and double click meet in RunCommand, which asks for values where a command needs them and
 * calls an edit; the PointEditResult that comes back goes through Apply, which shows its message
 * and updates row count and selection. List, slider and point marker follow the same point, mainly
 * through SelectPoints, with rows counted from 0 and slider values from 1. The host at the end
 * opens the window, remembers it in window_ and refreshes or closes it when the path changes from
 * outside.
 */
#include "Lumivane/ui/path_point_edit_dialog.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/edit/point_range_ops.h"
#include "Lumivane/scene/path_object.h"
#include "Lumivane/ui/command_window_ids.h"
#include "Lumivane/ui/dialogs/path_point_edit_arc_divide_dialog.h"
#include "Lumivane/ui/dialogs/path_point_edit_feed_override_dialog.h"
#include "Lumivane/ui/dialogs/path_point_edit_find_dialog.h"
#include "Lumivane/ui/dialogs/path_point_edit_interpolation_dialog.h"
#include "Lumivane/ui/dialogs/path_point_edit_offset_dialog.h"
#include "Lumivane/ui/dialogs/path_point_edit_section_divide_dialog.h"
#include "Lumivane/ui/dialogs/path_point_edit_touchup_dialog.h"
#include "Lumivane/ui/dialogs/path_point_optimize_dialog.h"
#include "Lumivane/ui/dialogs/path_point_optimize_result_dialog.h"
#include "Lumivane/ui/viewer_pictures.h"
#include "Lumivane/ui/wait_window_progress.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/dialogs/input_dialog.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/select_file_dialog.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/mfc/skin/list_colors.h"
#include "libQorm/platform/screen_scale.h"
#include "libQorm/string/format.h"

namespace lumivane {

namespace {

// Command ids of the window.
enum : int {
  kModify = 32952,
  kInsert = 32966,
  kMoveEarlier = 32968,
  kMoveLater = 32970,
  kFind = 32973,
  kFindNext = 32975,
  kFindPrevious = 32976,
  kDisable = 32981,
  kEnable = 32983,
  kFeedOverride = 33022,
  kAxialOffset = 32985,
  kInterpolate = 33024,
  kSectionDivide = 33018,
  kArcDivide = 33044,
  kReverse = 33040,
  kSectionOptimize = 32992,
  kArcFit = 33125,
  kExport = 33098,
  kDelete = 32972,
  kSelectAll = 33021,
  kAutoSizeColumns = 33039,
  kFirstPoint = 32957,
  kLastPoint = 32958,
  kPreviousPoint = 32961,
  kNextPoint = 32962,
  kUndo = 57643,
  kRedo = 57644,
};

struct Command {
  int id;
  const wchar_t* caption;  // the menu's text
  const wchar_t* tip;      // the toolbar's tooltip
};

const Command kCommands[] = {
    {kModify, L"修正(&E)...", L"修正"},
    {kInsert, L"挿入(&I)...", L"挿入"},
    {kMoveEarlier, L"前へ移動", L"前へ移動"},
    {kMoveLater, L"後へ移動", L"後へ移動"},
    {kFind, L"検索(&F)...\tCtrl+F", L"検索"},
    {kFindNext, L"次を検索\tF3", L"次を検索"},
    {kFindPrevious, L"前を検索\tShift+F3", L"前を検索"},
    {kDisable, L"無効化", L"無効化"},
    {kEnable, L"有効化", L"有効化"},
    {kFeedOverride, L"送り速度オーバーライド...", L"送り速度オーバーライド"},
    {kAxialOffset, L"軸方向オフセット...", L"軸方向オフセット"},
    {kInterpolate, L"選択区間を補間...", L"選択区間を補間"},
    {kSectionDivide, L"区間分割...", L"区間分割"},
    {kArcDivide, L"円弧分割...", L"円弧分割"},
    {kReverse, L"区間反転...", L"区間反転"},
    {kSectionOptimize, L"区間最適化...", L"区間最適化"},
    {kArcFit, L"円弧化...", L"円弧化"},
    {kExport, L"エクスポート...", L"エクスポート"},
    {kDelete, L"削除(&D)\tDel", L"削除"},
    {kSelectAll, L"すべて選択(&A)\tCtrl+A", L"すべて選択"},
    {kAutoSizeColumns, L"列幅自動調整\tF1", L"列幅自動調整"},
    {kFirstPoint, L"先頭ポイント", L"先頭ポイント"},
    {kPreviousPoint, L"前のポイント", L"前のポイント"},
    {kNextPoint, L"次のポイント", L"次のポイント"},
    {kLastPoint, L"最終ポイント", L"最終ポイント"},
    {kUndo, L"元に戻す", L"元に戻す"},
    {kRedo, L"やり直し", L"やり直し"},
};

// Context menu 332: 0 is a separator.
constexpr int kMenu332[] = {kModify,
                            kInsert,
                            kMoveEarlier,
                            kMoveLater,
                            0,
                            kFind,
                            kFindNext,
                            kFindPrevious,
                            0,
                            kDisable,
                            kEnable,
                            0,
                            kFeedOverride,
                            kAxialOffset,
                            kInterpolate,
                            kSectionDivide,
                            kArcDivide,
                            kReverse,
                            kSectionOptimize,
                            kArcFit,
                            0,
                            kExport,
                            0,
                            kDelete,
                            0,
                            kSelectAll,
                            kAutoSizeColumns};

// In the order of the buttons. Each id needs a row in kCommands, because BuildToolBar takes the
// tooltip from that row; the same holds for the menu ids above and their captions.
constexpr int kToolBarCommands[] = {
    kFirstPoint, kPreviousPoint,   kNextPoint,   kLastPoint,     kUndo,
    kRedo,       kDelete,          kModify,      kFeedOverride,  kDisable,
    kEnable,     kAxialOffset,     kInterpolate, kSectionDivide, kArcDivide,
    kReverse,    kSectionOptimize, kFind,        kFindNext,      kFindPrevious,
    kExport};

// Window ids of the commands (their numbers lie beyond what a wx id may be).
constexpr int kFirstWindowId = wxID_HIGHEST + 100;

// Handlers turn a window id back into its command with CommandOf, where 0 means that the id is not
// one of these commands.
const CommandWindowIds<Command> kWindowIds{kCommands, kFirstWindowId};

constexpr qorm::mfc::ColorRef kDisabledText = qorm::mfc::Rgb(192, 192, 192);

}  // namespace

// Prepares the editor only; the window and its controls come with CreateWindow. Until then list_
// is null, which is why several methods test it first.
CPathPointEditDialog::CPathPointEditDialog(wxWindow* owner, CLumivaneDoc& doc,
                                           const std::wstring& uuID)
    : baseDialog(kTemplateId, owner), doc_(doc), editor_(doc, uuID) {
  SetModeless(true);
}

CPathPointEditDialog::~CPathPointEditDialog() {
  // Stored under the same key that Build loads from. list_ is still null when the window could not
  // be created.
  if (list_) list_->SaveColumnLayout(static_cast<int>(kTemplateId));
}

// The controls must exist before the first point is selected, as that writes to list and slider.
// On false the object still exists, and the caller has to destroy it as Open does.
bool CPathPointEditDialog::CreateWindow() {
  if (!Create(editor_.Title(), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)) return false;
  Build();
  Show();
  // The first point is current from the start.
  RunCommand(kFirstPoint);
  return true;
}

wxToolBar* CPathPointEditDialog::BuildToolBar() {
  auto* bar = new wxToolBar(this, kToolBarId, wxDefaultPosition, wxDefaultSize,
                            wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
  bar->SetToolBitmapSize(wxSize(16, 16));
  for (int id : kToolBarCommands) {
    const Command* command = kWindowIds.Find(id);
    bar->AddTool(kWindowIds.WindowIdOf(id), command->tip,
                 qorm::mfc::LoadPicture(ViewerPictureTable(), id, 16),
                 command->tip);
  }
  bar->Realize();
  return bar;
}

void CPathPointEditDialog::Build() {
  auto* page = new wxBoxSizer(wxVERTICAL);
  toolBar_ = BuildToolBar();
  page->Add(toolBar_, 0, wxEXPAND);
  list_ = new qorm::mfc::CxListCtrl(this, kListId, wxDefaultPosition,
                                    wxSize(qorm::mfc::ScaleX(700), qorm::mfc::ScaleX(360)),
                                    wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
  for (const PointColumn& column : kPointColumns) {
    // The sign of align picks the side: negative left, 0 centre, positive right.
    const int format = column.align < 0    ? wxLIST_FORMAT_LEFT
                       : column.align == 0 ? wxLIST_FORMAT_CENTRE
                                           : wxLIST_FORMAT_RIGHT;
    list_->AddColumn(column.heading, format, qorm::mfc::ScaleX(column.width));
  }
  // Loaded after the columns are added, so that there are columns for the stored layout to apply
  // to.
  list_->LoadColumnLayout(static_cast<int>(kTemplateId));
  list_->SetColorScheme(kListColorScheme);
  // Cell texts are fetched from the editor when asked for, so after an edit the list needs its row
  // count and a refresh rather than new strings.
  list_->SetTextCallback(
      [this](int row, std::intptr_t, int column) { return editor_.CellText(row, column); });
  list_->SetColorCallback([this](int row, int) -> std::optional<qorm::mfc::CellColors> {
    // No value leaves the row in its normal colours. A disabled point gets grey text but keeps the
    // background its row has in the colour scheme.
    if (!editor_.IsRowDisabled(row)) return std::nullopt;
    const auto scheme = qorm::mfc::GetListColorScheme(list_->GetColorScheme());
    return qorm::mfc::CellColors{kDisabledText, qorm::mfc::RowBackground(scheme, row)};
  });
  page->Add(list_, 1, wxEXPAND);
  // Starts with the placeholder range 1 to 2; ResetList at the end of Build sets the real one.
  slider_ =
      new wxSlider(this, kSliderId, 1, 1, 2, wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL);
  page->Add(slider_, 0, wxEXPAND | wxALL, qorm::mfc::ScaleX(4));
  SetSizerAndFit(page);
  SetSavePlacement(true);

  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    event.Skip();
    const int index = static_cast<int>(event.GetIndex());
    // Setting the value from code sends no slider event, so the selection does not come back
    // through OnSliderMoved.
    if (editor_.OnPointSelected(index)) slider_->SetValue(index + 1);
  });
  list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { RunCommand(kModify); });
  // The event carries screen coordinates, while the menu pops up relative to the dialog. The
  // default position marks a call from the keyboard and is passed on as it is.
  list_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
    const wxPoint at = event.GetPosition() == wxDefaultPosition
                           ? wxDefaultPosition
                           : ScreenToClient(event.GetPosition());
    ShowContextMenu(at);
  });
  slider_->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnSliderMoved(); });
  // The hook sees a key before the focused control does, so the letters and Ctrl+Home work
  // whichever control has the focus.
  Bind(wxEVT_CHAR_HOOK, &CPathPointEditDialog::OnKeyDown, this);
  Bind(wxEVT_MENU,
       [this](wxCommandEvent& event) { RunCommand(kWindowIds.CommandOf(event.GetId())); });
  Bind(wxEVT_TOOL,
       [this](wxCommandEvent& event) { RunCommand(kWindowIds.CommandOf(event.GetId())); });
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
    const int id = kWindowIds.CommandOf(event.GetId());
    // Returning without touching the event leaves controls that are no commands in their own
    // state.
    if (id == 0) return;
    // Undo and redo follow the document's histories; every other command its handler.
    if (id == kUndo) {
      event.Enable(HasHandler(id) && !doc_.GetUndoHistory().empty());
    } else if (id == kRedo) {
      event.Enable(HasHandler(id) && !doc_.GetRedoHistory().empty());
    } else {
      event.Enable(HasHandler(id));
    }
  });
  // Comes last because it fills the list and sets the slider, which must both exist.
  ResetList();
}

// Reads the point count anew and drops the selection. The slider's upper end is at least 2, so its
// range is never empty: with 0 points it is 1 to 2 and disabled, with 1 point it is 1 to 2 and
// enabled, and SelectAlone ignores the position without a point.
void CPathPointEditDialog::ResetList() {
  if (!list_) return;
  list_->DeleteAllItems();
  const int count = editor_.PointCount();
  list_->SetItemCountEx(count);
  slider_->SetRange(1, std::max(count, 2));
  slider_->Enable(count > 0);
  list_->Refresh();
}

std::vector<int> CPathPointEditDialog::SelectedIndices() const {
  std::vector<int> rows;
  if (list_) list_->GetSelectedIndices(rows);
  return rows;
}

// Selects the rows on top of what is selected already, so callers that want just these rows clear
// the selection first. The last index becomes the current point: it is scrolled into view, marked
// and shown on the slider. An empty list of indices resets the list instead.
void CPathPointEditDialog::SelectPoints(const std::vector<int>& indices) {
  if (!list_) return;
  if (indices.empty()) {
    ResetList();
    return;
  }
  const int count = editor_.PointCount();
  // The editor may have gained or lost points since the list was last filled; the count has to be
  // right before rows are selected.
  if (list_->GetItemCount() != count) list_->SetItemCountEx(count);
  list_->Refresh();
  list_->SelectItems(indices);
  const int last = indices.back();
  // An index outside the path leaves scroll position, marker and slider as they were.
  if (last < 0 || last >= count) return;
  list_->EnsureVisible(last);
  editor_.ShowPointMarker(last);
  slider_->SetRange(1, std::max(count, 2));
  // Row 4 is slider value 5.
  slider_->SetValue(last + 1);
}

void CPathPointEditDialog::SelectAlone(int index) {
  // Tested before the selection is cleared, so a bad index leaves the old selection in place.
  if (index < 0 || index >= editor_.PointCount()) return;
  list_->ClearSelection();
  SelectPoints({index});
}

void CPathPointEditDialog::OnSliderMoved() {
  // Slider value 1 is row 0.
  SelectAlone(slider_->GetValue() - 1);
}

// The one test for whether a command can run, shared by the context menu, the update events and
// RunCommand, so that what is greyed is also refused. Undo and redo need the frame's callback; an
// id outside kCommands gives false.
bool CPathPointEditDialog::HasHandler(int id) const {
  switch (id) {
    case kAutoSizeColumns:
      return false;
    case kUndo:
    case kRedo:
      return static_cast<bool>(runFrameCommand);
    default:
      return kWindowIds.Find(id) != nullptr;
  }
}

void CPathPointEditDialog::ShowContextMenu(const wxPoint& at) {
  wxMenu menu;
  for (int id : kMenu332) {
    if (id == 0) {
      menu.AppendSeparator();
      continue;
    }
    menu.Append(kWindowIds.WindowIdOf(id), kWindowIds.Find(id)->caption);
    menu.Enable(kWindowIds.WindowIdOf(id), HasHandler(id));
  }
  PopupMenu(&menu, at);
}

// Maps a key to a command; 0 means that the key is not taken here.
void CPathPointEditDialog::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const bool ctrl = event.ControlDown();
  const bool shift = event.ShiftDown();
  int command = 0;
  switch (key) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      command = kModify;
      break;
    case WXK_END:
      // Plain End and Home, and those with Shift, stay with the focused control.
      if (ctrl && !shift) command = kLastPoint;
      break;
    case WXK_HOME:
      if (ctrl && !shift) command = kFirstPoint;
      break;
    case WXK_DELETE:
      command = kDelete;
      break;
    case WXK_F3:
      command = shift ? kFindPrevious : kFindNext;
      break;
    case 'R':
      // R, B and S step to the first, previous and next point, unless Ctrl is held.
      if (!ctrl) command = kFirstPoint;
      break;
    case 'B':
      if (!ctrl) command = kPreviousPoint;
      break;
    case 'S':
      if (!ctrl) command = kNextPoint;
      break;
    case 'A':
      if (ctrl) command = kSelectAll;
      break;
    case 'F':
      // F alone is swallowed; only Ctrl+F finds.
      if (ctrl) RunCommand(kFind);
      return;
    default:
      break;
  }
  if (command == 0) {
    // Without the Skip the hook would swallow the key, and arrow keys would not reach the list.
    event.Skip();
    return;
  }
  RunCommand(command);
}

// Every route to a command ends here. True means that the command was accepted, not that it
// changed anything: an empty selection or a cancelled dialog also returns true.
bool CPathPointEditDialog::RunCommand(int id) {
  if (!HasHandler(id) || !list_) return false;
  const int count = editor_.PointCount();
  switch (id) {
    case kFirstPoint:
      if (count > 0) SelectAlone(0);
      break;
    case kLastPoint:
      if (count > 0) SelectAlone(count - 1);
      break;
    case kPreviousPoint:
      // The slider value is one more than the current row, so the row before it is the value less
      // 2. At value 5, which is row 4, row 3 is selected; at value 1 the result is -1 and nothing
      // happens.
      if (count > 0 && slider_->GetValue() - 2 >= 0) SelectAlone(slider_->GetValue() - 2);
      break;
    case kNextPoint:
      // The value itself is the next row: at value 5 row 5 is selected if there are more than 5
      // points. At the last point the test fails.
      if (count > 0 && slider_->GetValue() < count) SelectAlone(slider_->GetValue());
      break;
    case kSelectAll:
      list_->SelectAll();
      break;
    case kUndo:
    case kRedo:
      // Carried out by the frame, which gets the command id and not the window id.
      runFrameCommand(id);
      break;
    case kModify:
      Modify();
      break;
    case kInsert:
      Insert();
      break;
    case kDelete:
      Delete();
      break;
    case kMoveEarlier:
    case kMoveLater: {
      const std::vector<int> selected = SelectedIndices();
      if (selected.empty()) break;
      const PointEditResult result = editor_.Move(selected, id == kMoveEarlier ? -1 : 1);
      // Apply does not clear the selection for a change that keeps the point count, so it is done
      // here. If rows 3 and 4 move to 2 and 3, row 4 would otherwise stay selected.
      if (result.changed) list_->ClearSelection();
      Apply(result);
      break;
    }
    case kDisable:
    case kEnable: {
      const std::vector<int> selected = SelectedIndices();
      if (!selected.empty()) Apply(editor_.SetDisabled(selected, id == kDisable));
      break;
    }
    case kFind:
      Find();
      break;
    case kFindNext:
    case kFindPrevious:
      FindNext(id == kFindNext ? 1 : -1);
      break;
    case kExport:
      Export();
      break;
    case kSectionOptimize:
      SectionOptimize();
      break;
    default:
      // The commands not named above work on a range of points and go on to RangeCommand.
      RangeCommand(id);
      break;
  }
  return true;
}

// Carries out what an edit reports: sound and message first, then row count, selection, focus.
// Refusals come through here as well, so a command needs no message code of its own.
void CPathPointEditDialog::Apply(const PointEditResult& result) {
  if (result.beep) wxBell();
  switch (result.messageKind) {
    case PointEditResult::Message::kCaution:
      qorm::mfc::ShowCautionMessage(result.message, this);
      break;
    case PointEditResult::Message::kWarning:
      qorm::mfc::ShowWarningMessage(result.message, this);
      break;
    case PointEditResult::Message::kInformation:
      qorm::mfc::ShowMessageBoxOfType(this, result.message,
                                      qorm::mfc::MB_OK | qorm::mfc::MB_ICONINFORMATION);
      break;
    case PointEditResult::Message::kNone:
      break;
  }
  if (result.resetList) ResetList();
  // A result that names no points leaves the selection alone, apart from a reset just done.
  if (result.select.empty()) return;
  // After a change in the count the old row numbers may mean other points, and without a change
  // the result's rows replace the selection, as after a find.
  if (!result.changed || result.countChanged) list_->ClearSelection();
  if (result.countChanged && !result.resetList) list_->SetItemCountEx(editor_.PointCount());
  SelectPoints(result.select);
  if (result.focus >= 0) {
    // Focus is separate from selection in the list, so it is set on its own.
    list_->SetItemState(result.focus, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
  }
  // Done last on purpose: scrolling, marker and slider have already moved to the result's point,
  // and only the highlight goes.
  if (result.clearSelection) list_->ClearSelection();
}

// --- Commands with dialogs ---

void CPathPointEditDialog::Modify() {
  const std::vector<int> selected = SelectedIndices();
  if (selected.empty()) return;
  // Such a selection is edited as one text in an input box instead of the dialog with the point's
  // values.
  if (editor_.IsStatementModify(selected)) {
    const int index = selected.front();
    StatementInputDefault() = editor_.CellText(index, 8);
    // Repeats until the editor accepts the text or the user cancels; a refused text shows the
    // editor's message first.
    while (true) {
      qorm::mfc::CxInputDialog input(this, std::wstring(kStatementInputCaption),
                                     kStatementInputPrompt);
      input.value = StatementInputDefault();
      if (input.DoModal() != 1) return;
      const PointEditResult result = editor_.SetStatementValue(index, input.value);
      if (result.messageKind == PointEditResult::Message::kNone) {
        // Refreshes the list, so the new text appears.
        SelectPoints({index});
        return;
      }
      // Asked again with the value the point still has.
      qorm::mfc::ShowWarningMessage(result.message, this);
      StatementInputDefault() = editor_.CellText(index, 8);
    }
  }
  CPathPointEditTouchupDialog dialog(this, &editor_);
  dialog.values = editor_.DetailForModify(selected);
  // With several points selected, the marker is put on the last one while the dialog is open.
  if (selected.size() > 1) editor_.ShowPointMarker(selected.back());
  if (dialog.DoModal() != wxID_OK) {
    // After a cancel the marker and slider return to the last selected point.
    SelectPoints({selected.back()});
    return;
  }
  wxBusyCursor busy;
  Apply(editor_.Modify(selected, dialog.values));
}

void CPathPointEditDialog::Insert() {
  const std::vector<int> selected = SelectedIndices();
  PointEditResult refused;
  // On refusal the editor fills `refused` with the reason, and Apply shows it before any dialog
  // opens.
  if (!editor_.CanInsert(selected, refused)) {
    Apply(refused);
    return;
  }
  // The new point's position and starting values come from this row; front() needs a selection
  // that is not empty, which CanInsert has to ensure.
  const int index = selected.front();
  CPathPointEditTouchupDialog dialog(this, &editor_);
  dialog.values = editor_.DetailForInsert(index);
  if (dialog.DoModal() != wxID_OK) {
    SelectPoints({index});
    return;
  }
  Apply(editor_.Insert(index, dialog.values));
}

void CPathPointEditDialog::Delete() {
  const std::vector<int> selected = SelectedIndices();
  if (selected.empty()) return;
  if (qorm::mfc::AskYesNo(kDeleteQuestion, this) != qorm::mfc::IDYES) return;
  wxBusyCursor busy;
  Apply(editor_.Delete(selected));
}

void CPathPointEditDialog::Find() {
  CPathPointEditFindDialog dialog(this);
  if (dialog.DoModal() != wxID_OK) return;
  // The selection is passed along with the search values, and the hit comes back as the rows for
  // Apply to select.
  Apply(editor_.Find(dialog.values, SelectedIndices()));
}

void CPathPointEditDialog::FindNext(int direction) {
  Apply(editor_.FindNext(SelectedIndices(), direction));
}

void CPathPointEditDialog::Export() {
  const std::vector<int> selected = SelectedIndices();
  if (selected.empty()) return;
  qorm::mfc::CxSelectFileDialog chooser(false, {}, {}, this);
  chooser.SetFilter(kExportFilter);
  // Starts in the path folder of the user's profile.
  chooser.SetInitialDirectory(GetViewerProfile().user.pathPath);
  if (chooser.DoModal() != qorm::mfc::IDOK) return;
  Apply(editor_.Export(selected, chooser.GetPathName().ToFsPath()));
}

void CPathPointEditDialog::SectionOptimize() {
  const std::vector<int> selected = SelectedIndices();
  // A message in the check's result means refusal; it is shown before any settings are asked for.
  if (const PointEditResult check = CheckSectionOptimize(selected); !check.message.empty()) {
    Apply(check);
    return;
  }
  const auto settings = AskOptimizeSettings(this, true);
  if (!settings) return;
  int before = 0, after = 0;
  PointEditResult result;
  {
    // The inner block closes the progress window before Apply puts up a message.
    CWaitWindowProgress progress(this);
    // The qualified name is needed: inside the class, SectionOptimize alone would find the member
    // function and hide the free one.
    result = lumivane::SectionOptimize(editor_, selected, *settings, &progress, before, after);
  }
  // A message means that the run did not go through; Apply has shown it, and the summary of counts
  // before and after is left out.
  const bool cancelled = !result.message.empty();
  Apply(result);
  if (cancelled || !result.changed) return;
  CPathPointOptimizeResultDialog dialog(this);
  dialog.before = before;
  dialog.after = after;
  dialog.DoModal();
}

// Each case follows the same steps: test the selection, ask for values or a confirmation, run the
// edit under a busy cursor where it may take time, and hand the result to Apply. Leaving at an
// earlier step changes no points.
void CPathPointEditDialog::RangeCommand(int id) {
  std::vector<int> selected = SelectedIndices();
  switch (id) {
    case kAxialOffset: {
      if (selected.empty()) return;
      CPathPointEditOffsetNormDialog dialog(this);
      if (dialog.DoModal() != wxID_OK) return;
      Apply(AxialOffset(editor_, selected, dialog.offset));
      return;
    }
    case kInterpolate: {
      if (PointEditResult check = CheckInterpolate(editor_, selected); !check.message.empty()) {
        Apply(check);
        return;
      }
      CPathPointEditInterpolationDialog dialog(this);
      if (dialog.DoModal() != wxID_OK) return;
      wxBusyCursor busy;
      // Read after the dialog has closed, because the spacing values are taken from the shared run
      // values and not from the dialog object.
      const RangeRunValues& kept = GetRangeRunValues();
      Apply(Interpolate(editor_, selected, kept.interpolateXYZ, kept.interpolateIJK));
      return;
    }
    case kSectionDivide: {
      // Filled in by the check and given to the dialog, which needs the length of the section.
      double distance = 0;
      if (PointEditResult check = CheckSectionDivide(editor_, selected, distance);
          !check.message.empty()) {
        Apply(check);
        return;
      }
      CPathPointEditSectionDivideDialog dialog(this, distance);
      if (dialog.DoModal() != wxID_OK) return;
      wxBusyCursor busy;
      Apply(SectionDivide(editor_, selected, dialog.count));
      return;
    }
    case kArcDivide: {
      if (selected.empty()) return;
      if (PointEditResult check = CheckArcDivide(editor_, selected); !check.message.empty()) {
        Apply(check);
        return;
      }
      CPathPointEditArcDivideDialog dialog(this);
      if (dialog.DoModal() != wxID_OK) return;
      wxBusyCursor busy;
      Apply(ArcDivide(editor_, selected, GetRangeRunValues().arcDivideAngle));
      return;
    }
    case kFeedOverride: {
      if (selected.empty()) return;
      CPathPointEditFeedOverrideDialog dialog(this);
      if (dialog.DoModal() != wxID_OK) return;
      wxBusyCursor busy;
      Apply(FeedOverride(editor_, selected, dialog.values));
      return;
    }
    case kReverse: {
      // The number of points is tested first, so the user is not asked to confirm something that
      // would be refused.
      if (PointEditResult check = CheckReverseCount(selected); !check.message.empty()) {
        Apply(check);
        return;
      }
      if (qorm::mfc::AskYesNo(kReverseQuestion, this) != qorm::mfc::IDYES) return;
      wxBusyCursor busy;
      Apply(Reverse(editor_, selected));
      return;
    }
    case kArcFit: {
      if (PointEditResult check = CheckArcFitCount(selected); !check.message.empty()) {
        Apply(check);
        return;
      }
      if (qorm::mfc::AskYesNo(kArcFitQuestion, this) != qorm::mfc::IDYES) return;
      wxBusyCursor busy;
      Apply(ArcFit(editor_, selected));
      return;
    }
    default:
      return;
  }
}

// --- The host ---

int PathPointEditorWindowHost::Open(CLumivaneDoc& doc, const std::wstring& uuID) {
  // Returns 0 when the document has no such path or the window cannot be created, and 1 when it is
  // open.
  if (!doc.FindPathById(uuID)) return 0;
  auto* window = new CPathPointEditDialog(owner ? owner() : nullptr, doc, uuID);
  // Set before the window is built, so undo and redo have their handler from the start.
  window->runFrameCommand = runFrameCommand;
  window_ = window;
  window->Bind(wxEVT_DESTROY, [this, window](wxWindowDestroyEvent& event) {
    event.Skip();
    // Destroy events of child controls propagate up to this handler, so the source is compared.
    // The second test keeps a newer window's pointer from being cleared by an older one. The
    // handler captures the host, which must therefore outlive the window.
    if (event.GetEventObject() == window && window_ == window) window_ = nullptr;
  });
  if (!window->CreateWindow()) {
    window_ = nullptr;
    window->Destroy();
    return 0;
  }
  return 1;
}

bool PathPointEditorWindowHost::IsVisible() const {
  return window_ && window_->IsShown();
}

void PathPointEditorWindowHost::Destroy() {
  if (!window_) return;
  CPathPointEditDialog* window = window_;
  // Cleared first, because wxWidgets may delete a top-level window only later; the host already
  // counts it as gone.
  window_ = nullptr;
  window->Destroy();
}

void PathPointEditorWindowHost::RequestClose() {
  if (!window_) return;
  CPathPointEditDialog* window = window_;
  // Deferred, since the request can come from within one of the window's own handlers. By the time
  // it runs the window may have been replaced, hence the comparison.
  window->CallAfter([this, window] {
    if (window_ == window) Destroy();
  });
}

// Brings the open window in line after the document's points have changed elsewhere. An empty list
// of indices makes SelectPoints reset the list.
void PathPointEditorWindowHost::RefreshIndices(const std::vector<int>& indices) {
  if (!window_) return;
  // An undo may have taken the path away: the editor then closes.
  if (!window_->editor().Path()) {
    RequestClose();
    return;
  }
  // SelectPoints adds to the selection, so the old rows have to go first.
  window_->list()->ClearSelection();
  window_->SelectPoints(indices);
}

}  // namespace lumivane
