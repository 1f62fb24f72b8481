/*
 * Edits the optimisation settings and writes them back to storage once per showing, after OK and
 * Cancel alike. DoModal builds the window once, then loads values and fills the controls on each
 * call. OnOK passes the arc caution and the range checks before it replaces values in one step,
 * whereas the reset link and the arc check box change values at once, so those changes outlive a
 * Cancel. EndModal, Destroy and the destructor all lead to StoreOnce, where stored_ lets a single
 * write through. AskOptimizeSettings wraps one complete run and returns the converted settings.
 */
#include "Lumivane/ui/dialogs/path_point_optimize_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/controls/numeric_text.h"
#include "libQorm/mfc/controls/static.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/mfc/skin/skinned_controls.h"
#include "libQorm/platform/screen_scale.h"
#include "libQorm/string/number.h"

namespace lumivane {

namespace {

// Serves OnOK when askArcCaution is empty. An answer other than Yes counts as a refusal.
bool AskArcCautionTask(wxWindow* owner) {
  qorm::mfc::CxTaskDialog task(owner);
  task.window_title = kArcCautionCaption;
  task.content = kArcCautionText;
  task.SetMainIconKind(1);  // caution
  task.common_buttons = qorm::mfc::TDCBF_YES_BUTTON | qorm::mfc::TDCBF_NO_BUTTON;
  task.default_button = qorm::mfc::IDYES;
  return task.DoModal() == qorm::mfc::IDYES;
}

}  // namespace

CPathPointOptimizeDialog::CPathPointOptimizeDialog(wxWindow* parent)
    : baseDialog(OptimizeDialogValues::kTemplateId, parent) {}

// Runs while the base class part still exists, so StoreOnce can still ask for the handle. After an
// end through EndModal the flag is already set and this does nothing.
CPathPointOptimizeDialog::~CPathPointOptimizeDialog() { StoreOnce(); }

// The title and the footer are chosen from sectionMode here, so changing it after the first
// DoModal does not alter a window that is already built.
void CPathPointOptimizeDialog::Build() {
  if (!Create(sectionMode ? kOptimizeSectionTitle : kOptimizeDialogTitle, wxDEFAULT_DIALOG_STYLE))
    return;
  const int gap = qorm::mfc::ScaleX(6);
  const auto edit = [this](wxWindow* parent, int id) {
    return new qorm::mfc::CxEdit(parent, id, wxString(), wxDefaultPosition,
                                 wxSize(qorm::mfc::ScaleX(80), -1), wxTE_RIGHT);
  };
  const auto label = [](wxWindow* parent, const wchar_t* text) {
    return new wxStaticText(parent, wxID_ANY, text);
  };
  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(new wxStaticText(this, kHeadingId, L" 最適化オプション"), 0, wxEXPAND | wxALL, gap);

  auto* checks = new wxBoxSizer(wxHORIZONTAL);
  checks->Add(new qorm::mfc::CxCheckBox(this, kEnableXYId, L"XY移動"), 0, wxRIGHT, gap * 2);
  checks->Add(new qorm::mfc::CxCheckBox(this, kEnableZId, L"Z移動"), 0, wxRIGHT, gap * 2);
  checks->Add(new qorm::mfc::CxCheckBox(this, kEnableXYZId, L"XYZ同時移動"), 0);
  page->Add(checks, 0, wxALL, gap);

  auto* fields = new wxFlexGridSizer(3, gap, gap);
  // Adds the three cells of one grid row. An empty unit still gets its label, because a missing
  // cell would shift the following rows.
  const auto row = [&](wxWindow* parent, wxFlexGridSizer* grid, const wchar_t* name, int id,
                       const wchar_t* unit) {
    grid->Add(label(parent, name), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(edit(parent, id), 0);
    grid->Add(label(parent, unit), 0, wxALIGN_CENTER_VERTICAL);
  };
  row(this, fields, L"XYZ公差", kToleranceXYZId, L"");
  row(this, fields, L"IJK変化", kToleranceIJKId, L"度以下、");
  row(this, fields, L"速度変化", kToleranceFeedId, L"% 以下を対象");
  page->Add(fields, 0, wxALL, gap);

  // The arc settings: the filter's check box first, then what it enables.
  auto* group = new wxStaticBoxSizer(new qorm::mfc::CxGroupBox(this, kArcGroupId, L""), wxVERTICAL);
  // The arc controls are children of the static box and not of the dialog. FindWindow searches
  // nested children too, so the other methods still reach them by id.
  wxWindow* box = group->GetStaticBox();
  group->Add(new qorm::mfc::CxCheckBox(box, kEnableArcId, L"円弧化フィルター"), 0, wxALL, gap);
  auto* arcFields = new wxFlexGridSizer(3, gap, gap);
  row(box, arcFields, L"XYZ公差", kToleranceArcId, L"");
  row(box, arcFields, L"IJK変化", kToleranceArcIJKId, L"度以下");
  group->Add(arcFields, 0, wxLEFT | wxRIGHT, gap * 3);
  auto* breaks = new wxBoxSizer(wxHORIZONTAL);
  breaks->Add(label(box, L"円弧分割"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  // wxRB_GROUP starts the group here and the next two buttons join it, so one of the three break
  // choices holds at a time.
  breaks->Add(new qorm::mfc::CxRadioButton(box, kArcBreakNoneId, L"なし", wxDefaultPosition,
                                           wxDefaultSize, wxRB_GROUP),
              0, wxRIGHT, gap);
  breaks->Add(new qorm::mfc::CxRadioButton(box, kArcBreak180Id, L"180度"), 0, wxRIGHT, gap);
  breaks->Add(new qorm::mfc::CxRadioButton(box, kArcBreak90Id, L"90度"), 0);
  group->Add(breaks, 0, wxLEFT | wxRIGHT | wxTOP, gap * 3);
  group->Add(new qorm::mfc::CxCheckBox(box, kEnable3DArcId, L"3D円弧出力"), 0,
             wxLEFT | wxRIGHT | wxTOP | wxBOTTOM, gap * 3);
  page->Add(group, 0, wxEXPAND | wxALL, gap);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(new wxStaticText(this, kResetId, L"初期化"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
              gap * 2);
  bottom->Add(new wxStaticText(this, kFooterId, sectionMode ? kOptimizeSectionFooter : L""), 1,
              wxALIGN_CENTER_VERTICAL);
  auto* ok = new wxButton(this, wxID_OK, L"OK");
  bottom->Add(ok, 0, wxLEFT, gap);
  bottom->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0, wxLEFT, gap);
  page->Add(bottom, 0, wxEXPAND | wxALL, gap);
  SetSizerAndFit(page);
  ok->SetDefault();

  AddControlId(kHeadingLabels, kHeadingId);
  AddControlId(kLinkLabels, kResetId);
  InitLabels();
  for (int id : {kToleranceXYZId, kToleranceIJKId, kToleranceFeedId, kToleranceArcId,
                 kToleranceArcIJKId})
    SetNumericEdit(id);
  SetCenterOnStart(true, GetParent());

  Bind(qorm::mfc::EVT_STATIC_NOTIFY, [this](wxCommandEvent&) {
    // Members without a control go back to their defaults too, since the whole object is replaced
    // and not just the fields on show.
    values = OptimizeDialogValues{};
    FillControls();
    EnableArcGroup(false);
  }, kResetId);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    event.Skip();
    values.enableArc = event.IsChecked() ? 1 : 0;
    EnableArcGroup(values.enableArc != 0);
  }, kEnableArcId);
}

// Missing controls are skipped. The setters used here raise no events, so the arc check box
// handler does not run and callers have to follow up with EnableArcGroup.
void CPathPointOptimizeDialog::FillControls() {
  const auto check = [this](int id, int value) {
    if (auto* box = dynamic_cast<wxCheckBox*>(FindWindow(id))) box->SetValue(value != 0);
  };
  const auto text = [this](int id, double value) {
    if (auto* field = dynamic_cast<wxTextCtrl*>(FindWindow(id)))
      field->ChangeValue(qorm::mfc::FieldNumberText(3, value));
  };
  check(kEnableXYId, values.enableXY);
  check(kEnableZId, values.enableZ);
  check(kEnableXYZId, values.enableXYZ);
  check(kEnableArcId, values.enableArc);
  check(kEnable3DArcId, values.enable3DArc);
  text(kToleranceXYZId, values.toleranceXYZ);
  text(kToleranceIJKId, values.toleranceIJK);
  text(kToleranceFeedId, values.toleranceFeed);
  text(kToleranceArcId, values.toleranceArc);
  text(kToleranceArcIJKId, values.toleranceArcIJK);
  // A value of 1 selects 180 degrees, 2 selects 90 degrees and other values select no break. OnOK
  // maps the buttons back the same way, so an unknown value comes back as 0 after OK.
  const int radio = values.arcBreak == 1 ? kArcBreak180Id : values.arcBreak == 2 ? kArcBreak90Id
                                                                                 : kArcBreakNoneId;
  if (auto* button = dynamic_cast<wxRadioButton*>(FindWindow(radio))) button->SetValue(true);
}

void CPathPointOptimizeDialog::EnableArcGroup(bool enable) {
  EnableGroup(kArcGroupId, enable);
  // The filter's own box sits inside the group and must stay usable.
  if (wxWindow* filter = FindWindow(kEnableArcId)) filter->Enable();
}

int CPathPointOptimizeDialog::DoModal() {
  if (GetHandle() == nullptr) Build();
  if (GetHandle() == nullptr) return wxID_CANCEL;
  values = OptimizeDialogValues::Load();
  // Cleared for each showing, because a second run of the same object would otherwise find the
  // flag set and never store its result.
  stored_ = false;
  FillControls();
  EnableArcGroup(values.enableArc != 0);
  return ShowModal();
}

void CPathPointOptimizeDialog::OnOK() {
  auto* filter = dynamic_cast<wxCheckBox*>(FindWindow(kEnableArcId));
  // These are local copies for PrepareOptimizeOk. With the filter off they are written back to the
  // fields before the range checks, which read the controls by id and not these strings.
  std::wstring arc = GetItemText(kToleranceArcId);
  std::wstring arcIJK = GetItemText(kToleranceArcIJKId);
  // A replacement set by the caller takes precedence; otherwise the lambda opens the task dialog
  // over this window.
  const auto ask = askArcCaution ? askArcCaution : [this] { return AskArcCautionTask(this); };
  // A false result ends the OK attempt here, with the dialog still open and values unchanged.
  if (!PrepareOptimizeOk(filter && filter->GetValue(), arc, arcIJK, ask)) return;
  if (!(filter && filter->GetValue())) {
    for (const auto& [id, value] : {std::pair{kToleranceArcId, &arc}, {kToleranceArcIJKId, &arcIJK}})
      if (auto* field = dynamic_cast<wxTextCtrl*>(FindWindow(id))) field->ChangeValue(*value);
  }
  // The data exchange: every field in its range first, then all values at once.
  OptimizeDialogValues read = values;
  using V = OptimizeDialogValues;
  // The chain stops at the first field that fails, and the partly filled copy is dropped, so
  // values never holds half of an input. Both arc tolerances are checked even when the filter is
  // off, so their fields need an acceptable number in that case as well.
  if (!ReadDoubleInRange(kToleranceXYZId, V::kToleranceXYZRange.low, V::kToleranceXYZRange.high,
                         read.toleranceXYZ) ||
      !ReadDoubleInRange(kToleranceIJKId, V::kToleranceIJKRange.low, V::kToleranceIJKRange.high,
                         read.toleranceIJK) ||
      !ReadDoubleInRange(kToleranceFeedId, V::kToleranceFeedRange.low,
                         V::kToleranceFeedRange.high, read.toleranceFeed) ||
      !ReadDoubleInRange(kToleranceArcId, V::kToleranceArcRange.low, V::kToleranceArcRange.high,
                         read.toleranceArc) ||
      !ReadDoubleInRange(kToleranceArcIJKId, V::kToleranceArcIJKRange.low,
                         V::kToleranceArcIJKRange.high, read.toleranceArcIJK))
    return;
  // A missing check box counts as cleared, and the result is 0 or 1 because the settings hold
  // their switches as integers.
  const auto checked = [this](int id) {
    auto* box = dynamic_cast<wxCheckBox*>(FindWindow(id));
    return box && box->GetValue() ? 1 : 0;
  };
  read.enableXY = checked(kEnableXYId);
  read.enableZ = checked(kEnableZId);
  read.enableXYZ = checked(kEnableXYZId);
  read.enableArc = checked(kEnableArcId);
  read.enable3DArc = checked(kEnable3DArcId);
  const auto selected = [this](int id) {
    auto* button = dynamic_cast<wxRadioButton*>(FindWindow(id));
    return button && button->GetValue();
  };
  read.arcBreak = selected(kArcBreak180Id) ? 1 : selected(kArcBreak90Id) ? 2 : 0;
  // This has to come before the base call: ending the dialog stores values, and an assignment made
  // afterwards would miss that single write.
  values = read;
  baseDialog::OnOK();
}

// Without a window nothing was shown, so a dialog whose creation failed leaves the stored settings
// alone. EndModal followed by Destroy and the destructor still writes once, as the first call sets
// the flag.
void CPathPointOptimizeDialog::StoreOnce() {
  if (stored_ || GetHandle() == nullptr) return;
  stored_ = true;
  values.Store();
}

void CPathPointOptimizeDialog::EndModal(int code) {
  StoreOnce();
  baseDialog::EndModal(code);
}

// Covers a window that is torn down without passing through EndModal, and stores while the handle
// still exists.
bool CPathPointOptimizeDialog::Destroy() {
  StoreOnce();
  return baseDialog::Destroy();
}

// Section mode is set before DoModal because Build reads it. The result is also empty when the
// window could not be created, since DoModal then returns wxID_CANCEL.
std::optional<OptimizeSettings> AskOptimizeSettings(wxWindow* parent, bool section) {
  CPathPointOptimizeDialog dialog(parent);
  dialog.sectionMode = section ? 1 : 0;
  if (dialog.DoModal() != wxID_OK) return std::nullopt;
  return dialog.values.ToSettings(section);
}

}  // namespace lumivane
