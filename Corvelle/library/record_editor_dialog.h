// The base of the tool library's record editors (tool, holder, assembly): a resizable dialog
// with the dimension picture, a property grid built from form rows, a 3D preview with its five
// views and popup, OK, Cancel and the hidden register-as-new button.
//
// How an editor uses it:
//   1. Derive, pass an EditorSpec (template id, caption, new-record title, register-as-new
//      button id and label) and the edit mode (0 new record) to the constructor.
//   2. In the editor's own DoModal, call CreateEditor(), then build the left column of the
//      template with the base's controls (HeaderImage(), Grid()) and the editor's own ones,
//      and hand it to LayOutEditor(left). Call ApplyEditMode() for the OK label, the title and
//      the register-as-new button, then ShowModal().
//   3. Fill the grid with FillGrid(form.Rows()) and read it back with GridValues() (only the
//      rows that exist). Override OnShapeRowChanged() to re-read the grid and redraw the
//      preview when a row with the shape mark changed; every grid change sets the modified
//      flag after it.
//   4. Override RefreshPreview(): BeginPreview(), AddPreviewMesh() per part, EndPreview(). The
//      base runs it once the dialog shows; the editor runs it after each change of shape.
//   5. Override OnOK() (read the grid, validate, warn or call CxDialog::OnOK),
//      AssignNewId() (a new GUID text as the record's ID; the base then runs OnOK()) and
//      RestoreId() (the ID before AssignNewId, put back when that OK was refused).
//   6. Run a nested record picker with RunPicker(); any other nested modal run goes through
//      RunNested(), which makes the preview's context current again afterwards.
// Escape never closes an editor; Cancel (and the close box) asks "変更内容を破棄しますか？"
// while the modified flag is set and stays open unless the answer is Yes.
#pragma once

#include <Eigen/Core>
#include <functional>
#include <string>
#include <vector>

#include "Corvelle/store/form_rows.h"
#include "libQorm/cnc/stl_object.h"
#include "libQorm/mfc/dialogs/dialog.h"

class wxBoxSizer;
class wxButton;
class wxPGProperty;
class wxPropertyGridEvent;
class wxSizer;

namespace qorm::mfc {
class CxOpenGLWnd;
class CxPropertyGridCtrl;
class CxStaticImage;
}  // namespace qorm::mfc

namespace Corvelle {

class CCorvelleDialog;

// Control and command ids shared by the editors (the template numbers less the offset that
// keeps window ids below 32768, as in the browser).
enum EditorId : int {
  kEditorListId = 61001 - 40000,
  kEditorPreviewId = 61002 - 40000,
  kEditorGridId = 61005 - 40000,
  kEditorHeaderImageId = 61104 - 40000,
  kEditorViewTopCommand = 60008 - 40000,
  kEditorViewFrontCommand = 60011 - 40000,
  kEditorViewSideCommand = 60013 - 40000,
  kEditorViewIsoCommand = 60015 - 40000,
  kEditorViewDefaultCommand = 60019 - 40000,
};

struct EditorSpec {
  unsigned templateId = 0;        // also the key of the saved grid width
  const wchar_t* caption = L"";   // the window title of an existing record
  const wchar_t* newTitle = L"";  // the window title of a new record
  int registerId = 0;             // window id of the register-as-new button
  const wchar_t* registerLabel = L"";
};

class RecordEditorDialog : public qorm::mfc::CxDialog {
 public:
  RecordEditorDialog(const EditorSpec& spec, int editMode, wxWindow* parent = nullptr);
  ~RecordEditorDialog() override;

  int EditMode() const { return edit_mode_; }
  // 0 until the first grid change, then 1; it never goes back.
  int IsModified() const { return modified_; }

  // Saves the grid's name column width, then ends the modal run.
  void EndModal(int code) override;

 protected:
  // Creates the window and the shared controls (picture, grid, preview, buttons). False when
  // the window cannot be made.
  bool CreateEditor();
  // Puts `left` (the editor's left column) beside the preview over the button row, sizes the
  // window to the template and restores the grid's name column width.
  void LayOutEditor(wxSizer* left);
  // Edit mode 0: the new-record title and OK "登録"; otherwise OK "更新" and the register-as-
  // new button shown.
  void ApplyEditMode();

  // Replaces every row with `groups` (a list row offers only its choices; disabled and
  // read-only rows as marked), then lays the grid out and repaints it.
  void FillGrid(const std::vector<qorm::cnc::editor::FormGroup>& groups);
  // The text of every row that exists, by field key.
  qorm::cnc::editor::RowValues GridValues() const;
  // Shows the dimension picture `bitmapId` in the picture item (drawn to its size).
  void ShowHeaderPicture(int bitmapId);

  // The preview redraw: wait cursor, context current, meshes cleared, axes on (size index
  // 1). False (and nothing else done) when the preview has no usable context.
  bool BeginPreview();
  // Adds a mesh with a material preset; an empty mesh is skipped.
  void AddPreviewMesh(const qorm::util::STLObject& mesh, int preset);
  // Fits the view to the meshes and repaints.
  void EndPreview();

  // Runs `run` (a nested modal dialog) and makes the preview's context current again after
  // it, whatever it returns. Returns what `run` returned.
  int RunNested(const std::function<int()>& run);
  // Runs `picker` on `libraryPath` in `mode` with the allowed `page` bits, with opening
  // another library switched off; wxID_OK or wxID_CANCEL.
  int RunPicker(CCorvelleDialog& picker, const std::wstring& libraryPath, int mode,
                unsigned page);

  // Redraws the preview (BeginPreview, AddPreviewMesh, EndPreview); the base calls it once
  // the dialog shows, as the preview's context can be made current only then.
  virtual void RefreshPreview() {}
  // A grid row with the shape mark changed (before the modified flag is set).
  virtual void OnShapeRowChanged() {}
  // Any grid row changed (before the modified flag is set); `field` is the row's key.
  virtual void OnRowChanged(const std::wstring& /*field*/) {}
  // Register-as-new: give the record a new ID; the base then runs OnOK().
  virtual void AssignNewId() = 0;
  // OnOK refused a register-as-new: put back the ID that AssignNewId replaced, so a later
  // OK updates the record it was opened with instead of adding one.
  virtual void RestoreId() {}
  // Asks the discard question when modified; closes only on Yes.
  void OnCancel() override;
  void OnInitDialogEx() override;

  qorm::mfc::CxPropertyGridCtrl* Grid() const { return grid_; }
  qorm::mfc::CxOpenGLWnd* Preview() const { return preview_; }
  qorm::mfc::CxStaticImage* HeaderImage() const { return header_; }
  wxButton* RegisterButton() const { return register_; }
  const EditorSpec& Spec() const { return spec_; }

 private:
  void OnGridChanged(wxPropertyGridEvent& event);
  void OnViewCommand(wxCommandEvent& event);

  EditorSpec spec_;
  int edit_mode_ = 0;
  int modified_ = 0;
  qorm::mfc::CxPropertyGridCtrl* grid_ = nullptr;
  qorm::mfc::CxOpenGLWnd* preview_ = nullptr;
  qorm::mfc::CxStaticImage* header_ = nullptr;
  wxButton* ok_ = nullptr;
  wxButton* register_ = nullptr;
};

// The preview's default view matrix (the editors' and the browser's 60019 command).
Eigen::Matrix4d EditorDefaultViewMatrix();
// Turns `preview` to the view of command `id` (top, front animated, right side, isometric,
// default animated); false, and nothing done, for any other id.
bool RunPreviewViewCommand(qorm::mfc::CxOpenGLWnd& preview, int id);
// The popup "プレビュー" with the five views over `preview`; its commands go up to the
// preview's dialog.
void ShowPreviewViewPopup(qorm::mfc::CxOpenGLWnd& preview);

}  // namespace Corvelle
