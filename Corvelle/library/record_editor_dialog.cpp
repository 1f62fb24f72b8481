/*
 * Holds what the record editors share: header picture, property grid, 3D preview and buttons. A
 * derived editor creates the controls, lays them out, applies the edit mode and fills the grid
 * before it runs modal; dialog initialisation then draws the preview through a virtual call. Grid
 * edits reach the derived class through row hooks and set a modified flag that cancelling checks.
 * The register button takes the OK path under a new ID and puts the old one back if the dialog
 * stays open.
 */
#include "Corvelle/library/record_editor_dialog.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>

#include "Corvelle/library/corvelle_dialog.h"
#include "Corvelle/library/dialog_size.h"
#include "Corvelle/library/dimension_pictures.h"
#include "libQorm/mfc/controls/opengl_wnd.h"
#include "libQorm/mfc/controls/property_grid.h"
#include "libQorm/mfc/controls/static_image.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/opengl/opengl_helper.h"

namespace Corvelle {

namespace editor = qorm::cnc::editor;

Eigen::Matrix4d EditorDefaultViewMatrix() {
  Eigen::Matrix4d m;
  // Eigen's comma initialiser fills row by row, so the fourth number of each of the first three
  // rows is the translation and the rest of those rows is the rotation.
  m << 0.415679, 0.620867, 0.664632, -27.765726, 0.541486, -0.756073, 0.367625, -26.635107,
      0.730757, 0.207074, -0.650473, 75.434937, 0, 0, 0, 1;
  return m;
}

RecordEditorDialog::RecordEditorDialog(const EditorSpec& spec, int editMode, wxWindow* parent)
    : qorm::mfc::CxDialog(spec.templateId, parent), spec_(spec), edit_mode_(editMode) {
  SetPlacementKey(L"Corvelle." + GetPlacementKey());
  // Escape never closes an editor: what was typed would be lost without the question.
  SetKeyFlags(GetKeyFlags() | kIgnoreEscape);
}

RecordEditorDialog::~RecordEditorDialog() = default;

bool RecordEditorDialog::CreateEditor() {
  // The controls below need the window as their parent. On false none of them exists, and the
  // derived editor must stop there.
  if (!Create(spec_.caption)) return false;
  header_ = new qorm::mfc::CxStaticImage(this, kEditorHeaderImageId, wxDefaultPosition,
                                         FromDIP(wxSize(260, 140)));
  grid_ = new qorm::mfc::CxPropertyGridCtrl(this, kEditorGridId, wxDefaultPosition,
                                            FromDIP(wxSize(380, 300)),
                                            wxPG_DEFAULT_STYLE | wxPG_BOLD_MODIFIED);
  grid_->SetColorScheme(102);
  preview_ = new qorm::mfc::CxOpenGLWnd(this, kEditorPreviewId, wxDefaultPosition,
                                        FromDIP(wxSize(380, 300)));
  preview_->background_top = 0x808080;
  preview_->background_bottom = 0xE1E1E1;
  ok_ = new wxButton(this, wxID_OK, "OK");
  // No member keeps this button: the dialog owns it, and LayOutEditor finds it again by its id.
  new wxButton(this, wxID_CANCEL, L"キャンセル");
  register_ = new wxButton(this, spec_.registerId, spec_.registerLabel);
  // The button stays hidden for a new record; ApplyEditMode shows it for an existing one.
  register_->Hide();

  grid_->Bind(wxEVT_PG_CHANGED, &RecordEditorDialog::OnGridChanged, this);
  preview_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { ShowPreviewViewPopup(*preview_); });
  // This binds a whole id range, so the view commands must be numbered between the top and the
  // default command. OnViewCommand passes on an id in the range that it does not know.
  Bind(wxEVT_MENU, &RecordEditorDialog::OnViewCommand, this, kEditorViewTopCommand,
       kEditorViewDefaultCommand);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The new ID must be in the record before OnOK runs, because an accepted record closes the
        // dialog with whatever ID it has then.
        AssignNewId();
        OnOK();
        // Still open: OK refused the record, which keeps its own id.
        if (IsModal()) RestoreId();
      },
      spec_.registerId);
  return true;
}

void RecordEditorDialog::LayOutEditor(wxSizer* left) {
  const int gap = FromDIP(6);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(left, 1, wxEXPAND | wxRIGHT, gap);
  body->Add(preview_, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(register_, 0, wxRIGHT, gap);
  buttons->Add(ok_, 0, wxRIGHT, gap);
  buttons->Add(FindWindow(wxID_CANCEL), 0);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(body, 1, wxEXPAND | wxALL, gap);
  column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap);
  SetSizer(column);
  const wxSize size = TemplateSizeInWorkArea(this, wxSize(621, 367));
  SetInitialSize(size.x, size.y);
  SetSize(size);
  SetCenterOnStart(true);
  // EndModal saves this width under the same template id, so each kind of editor keeps its own.
  grid_->LoadLeftColumnWidth(static_cast<int>(spec_.templateId));
  preview_->ViewFront(false);
}

void RecordEditorDialog::ApplyEditMode() {
  // Mode 0 is a new record: it gets the title for new records and a register caption on OK. Any
  // other mode edits an existing record, where OK updates it and the second button can store it as
  // a new one.
  if (edit_mode_ != 0) {
    ok_->SetLabel(L"更新");
    register_->Show();
  } else {
    SetTitle(spec_.newTitle);
    ok_->SetLabel(L"登録");
  }
  // The changed captions and the newly shown button need the row laid out again.
  Layout();
}

void RecordEditorDialog::FillGrid(const std::vector<editor::FormGroup>& groups) {
  grid_->Freeze();
  grid_->Clear();
  for (const editor::FormGroup& group : groups) {
    wxPGProperty* parent = grid_->AddGroup(group.caption);
    for (const editor::FormRow& row : group.rows) {
      wxPGProperty* property = nullptr;
      if (row.kind == editor::RowKind::kList) {
        wxPGChoices choices;
        int selected = -1;
        for (size_t i = 0; i < row.choices.size(); ++i) {
          choices.Add(row.choices[i], static_cast<int>(i));
          if (row.choices[i] == row.value) selected = static_cast<int>(i);
        }
        // A value outside the list (an unknown code) stays shown as it is.
        if (selected < 0) {
          // With three choices and a value outside them, the value is appended as index 3 and
          // selected, so reading the grid back returns the same text.
          selected = static_cast<int>(row.choices.size());
          choices.Add(row.value, selected);
        }
        // The field name becomes the property's name, which GridValues uses as its key and
        // OnGridChanged hands to the row hook. It has to be unique within the grid.
        property = new wxEnumProperty(row.caption, row.field, choices, selected);
      } else {
        property = new wxStringProperty(row.caption, row.field, row.value);
      }
      // The pointer serves only as a flag: OnGridChanged tests it for null to tell whether the row
      // affects the shape.
      property->SetClientData(row.shape ? this : nullptr);
      grid_->AppendIn(parent, property);
      // Both state changes go through the grid and therefore come after the property has been
      // added to it.
      if (row.readOnly) grid_->SetPropertyReadOnly(property, true);
      if (!row.enabled) grid_->DisableProperty(property);
    }
  }
  grid_->ExpandAll();
  grid_->Thaw();
  grid_->Refresh();
}

editor::RowValues RecordEditorDialog::GridValues() const {
  editor::RowValues values;
  // This flag passes over category rows, so only fields become keys. A list row yields the text of
  // its choice, not the index.
  for (wxPropertyGridIterator it = grid_->GetIterator(wxPG_ITERATE_PROPERTIES); !it.AtEnd(); ++it) {
    const wxPGProperty* property = *it;
    values[property->GetName().ToStdWstring()] = property->GetValueAsString().ToStdWstring();
  }
  return values;
}

void RecordEditorDialog::ShowHeaderPicture(int bitmapId) {
  // The picture is drawn for the header's present client size, so the layout should be done before
  // this call.
  header_->SetImage(DrawDimensionPicture(bitmapId, header_->GetClientSize()));
  header_->Refresh();
}

bool RecordEditorDialog::BeginPreview() {
  // Starts a rebuild: after true the caller adds its meshes and ends with EndPreview. After false
  // there is no current context, the old meshes remain and the caller must stop.
  if (!preview_->MakeCurrent()) return false;
  preview_->ClearMeshes();
  preview_->axis_on = 1;
  preview_->axis_size_index = 1;
  return true;
}

void RecordEditorDialog::AddPreviewMesh(const qorm::util::STLObject& mesh, int preset) {
  if (!mesh.facets.empty()) preview_->AddMesh(mesh, preset);
}

void RecordEditorDialog::EndPreview() {
  // Fitting comes last because the view has to take in all the meshes added since BeginPreview.
  preview_->ViewFit(true);
}

int RecordEditorDialog::RunNested(const std::function<int()>& run) {
  // The saver lives until the function returns, so the nested dialog, which may have an OpenGL
  // view of its own, opens and closes within its scope.
  const qorm::opengl::OpenGLContextSaver saver(&preview_->helper);
  return run();
}

int RecordEditorDialog::RunPicker(CCorvelleDialog& picker, const std::wstring& libraryPath,
                                  int mode, unsigned page) {
  // Library, mode and page are set before the picker runs, so it opens on the wanted records.
  picker.SetLibraryPath(libraryPath.c_str());
  picker.EnableChangeLibrary(false);
  picker.SetMode(mode);
  picker.SetPage(page);
  return RunNested([&picker] { return picker.DoModal(); });
}

void RecordEditorDialog::OnCancel() {
  // The question appears only after a change, and any answer other than yes keeps the editor open.
  if (modified_ != 0 && qorm::mfc::AskYesNo(L"変更内容を破棄しますか？", this) != qorm::mfc::IDYES)
    return;
  qorm::mfc::CxDialog::OnCancel();
}

void RecordEditorDialog::OnInitDialogEx() {
  RefreshPreview();
}

void RecordEditorDialog::EndModal(int code) {
  // Both OK and cancel end here, so the width is saved either way. The grid is null if the
  // controls were never created.
  if (grid_ != nullptr) grid_->SaveLeftColumnWidth(static_cast<int>(spec_.templateId));
  qorm::mfc::CxDialog::EndModal(code);
}

void RecordEditorDialog::OnGridChanged(wxPropertyGridEvent& event) {
  const wxPGProperty* property = event.GetProperty();
  if (property != nullptr) {
    // The shape hook runs before the row hook, so a derived editor can rely on that order. The
    // flag below is set after both, even for an event without a property.
    if (property->GetClientData() != nullptr) OnShapeRowChanged();
    OnRowChanged(property->GetName().ToStdWstring());
  }
  modified_ = 1;
}

void RecordEditorDialog::OnViewCommand(wxCommandEvent& event) {
  // Skipping lets other handlers see a command that is not a view command.
  if (!RunPreviewViewCommand(*preview_, event.GetId())) event.Skip();
}

bool RunPreviewViewCommand(qorm::mfc::CxOpenGLWnd& preview, int id) {
  switch (id) {
    case kEditorViewTopCommand:
      preview.ViewTop();
      return true;
    case kEditorViewFrontCommand:
      preview.ViewFront(true);
      return true;
    case kEditorViewSideCommand:
      preview.ViewRSide();
      return true;
    case kEditorViewIsoCommand:
      preview.ViewIsome();
      return true;
    case kEditorViewDefaultCommand:
      // This case sets a fixed matrix, whereas the others call a view method of the preview.
      preview.SetViewMatrix(EditorDefaultViewMatrix(), true);
      return true;
    default:
      return false;
  }
}

void ShowPreviewViewPopup(qorm::mfc::CxOpenGLWnd& preview) {
  wxMenu popup;
  popup.Append(kEditorViewTopCommand, L"トップ(&T)");
  popup.Append(kEditorViewFrontCommand, L"フロント(&F)");
  popup.Append(kEditorViewSideCommand, L"サイド(&R)");
  popup.Append(kEditorViewIsoCommand, L"アイソメ(&I)");
  popup.Append(kEditorViewDefaultCommand, L"デフォルト(&D)");
  // The chosen command starts at the preview window and travels up to its parents, so the dialog
  // that holds the preview must bind these ids.
  preview.PopupMenu(&popup);
}

}  // namespace Corvelle
