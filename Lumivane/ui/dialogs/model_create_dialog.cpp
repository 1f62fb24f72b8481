#include "Lumivane/ui/dialogs/model_create_dialog.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

#include "Lumivane/ui/dialogs/solid_pictures.h"
#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/controls/static_image.h"
#include "libQorm/platform/screen_scale.h"

namespace lumivane {

namespace {

bool IsPoint(int id) {
  return (id >= kPointXItem && id <= kPointZItem) ||
         (id >= kScaleBaseXItem && id <= kScaleBaseZItem);
}

// Where each base-point radio stands in a 3 × 3 grid, in the order of the buttons: the centre,
// then clockwise from the top left.
constexpr int kBasePointCells[][2] = {{1, 1}, {0, 0}, {0, 1}, {0, 2}, {1, 2},
                                      {2, 2}, {2, 1}, {2, 0}, {1, 0}};

// What a section of the dialog holds below its heading.
struct Section {
  int headingId;
  const wchar_t* heading;
  bool name = false;
  bool shape = false;
  bool sizes = false;  // the size fields, then the rotation angles
  bool points = false;
  bool basePoint = false;
};

// The sections of `dialog` under its heading labels: in the dialogs with three headings the
// name and shape come first; the placement (or base) point always comes last.
std::vector<Section> SectionsOf(SolidDialog dialog) {
  const auto headings = HeadingLabels(dialog);
  if (dialog == SolidDialog::kScaling) {
    return {{headings[0], L" 倍率", false, false, true},
            {headings[1], L" 基点", false, false, false, true}};
  }
  if (headings.size() >= 3) {
    return {{headings[0], L" 名前・形状", true, true},
            {headings[1], L" サイズ", false, false, true},
            {headings[2], L" 配置位置", false, false, false, true, true}};
  }
  return {{headings[0], L" サイズ", HasName(dialog), false, true},
          {headings[1], L" 配置位置", false, false, false, true, true}};
}

// The index of the checked radio among `count` buttons from `firstId`; 0 when none is.
int CheckedRadio(wxWindow& dialog, int firstId, int count) {
  for (int i = 0; i < count; ++i) {
    if (auto* radio = dynamic_cast<wxRadioButton*>(dialog.FindWindow(firstId + i));
        radio && radio->GetValue())
      return i;
  }
  return 0;
}

void CheckRadio(wxWindow& dialog, int firstId, int count, int index) {
  for (int i = 0; i < count; ++i) {
    if (auto* radio = dynamic_cast<wxRadioButton*>(dialog.FindWindow(firstId + i)))
      radio->SetValue(i == index);
  }
}

}  // namespace

CModelCreateDialog::CModelCreateDialog(SolidDialog which, wxWindow* parent)
    : baseDialog(LayoutOf(which).templateId, parent), which_(which) {
  // A solid's simple and extended dialogs open where either was last.
  SetPlacementKey(PlacementKey(which));
}

bool CModelCreateDialog::Build() {
  const SolidDialogLayout layout = LayoutOf(which_);
  if (!Create(layout.caption, wxDEFAULT_DIALOG_STYLE)) return false;
  const int gap = qorm::mfc::ScaleX(7);
  const auto fields = NumericFields(which_);
  const auto shapes = ShapeChoices(which_);

  // Each section: its heading, then its controls in a column.
  const auto addSection = [&](wxSizer& column, const Section& section) {
    column.Add(new wxStaticText(this, section.headingId, section.heading), 0,
               wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
    AddControlId(kHeadingLabels, section.headingId);
    auto* grid = new wxFlexGridSizer(2, gap, gap);
    grid->AddGrowableCol(1);
    const auto addRow = [&](const wchar_t* label, wxWindow* control) {
      grid->Add(new wxStaticText(this, wxID_ANY, label), 0,
                wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
      grid->Add(control, 1, wxEXPAND);
    };
    if (section.name) {
      addRow(L"名前", new qorm::mfc::CxEdit(this, kNameItem, wxString(), wxDefaultPosition,
                                            wxSize(qorm::mfc::ScaleX(150), -1)));
    }
    for (const NumericField& field : fields) {
      const bool point = IsPoint(field.id);
      if (point ? !section.points : !section.sizes) continue;
      addRow(field.label, new qorm::mfc::CxEdit(this, field.id, wxString(), wxDefaultPosition,
                                                wxSize(qorm::mfc::ScaleX(110), -1), wxTE_RIGHT));
      SetNumericEdit(field.id);
    }
    column.Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
    if (section.shape && !shapes.empty()) {
      auto* row = new wxBoxSizer(wxHORIZONTAL);
      for (std::size_t i = 0; i < shapes.size(); ++i) {
        row->Add(new wxRadioButton(this, kShapeItem + static_cast<int>(i), shapes[i],
                                   wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0),
                 0, wxRIGHT, gap * 2);
      }
      column.Add(row, 0, wxLEFT | wxRIGHT | wxTOP, gap * 2);
    }
    if (section.basePoint && HasBasePoint(which_)) {
      auto* box = new wxStaticBoxSizer(wxVERTICAL, this, L"基準点");
      auto* cells = new wxGridBagSizer(gap / 2, gap);
      const auto names = BasePointChoices();
      for (std::size_t i = 0; i < names.size(); ++i) {
        cells->Add(
            new wxRadioButton(box->GetStaticBox(), kBasePointFirstItem + static_cast<int>(i),
                              names[i], wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0),
            wxGBPosition(kBasePointCells[i][0], kBasePointCells[i][1]));
      }
      box->Add(cells, 0, wxALL, gap);
      column.Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
    }
  };

  const std::vector<Section> sections = SectionsOf(which_);
  auto* page = new wxBoxSizer(wxVERTICAL);
  if (layout.pictureId != 0) {
    // The picture with the placement below it on the left, the other sections on the right.
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new qorm::mfc::CxStaticImage(this, kHeaderPictureItem, wxDefaultPosition,
                                           wxSize(qorm::mfc::ScaleX(kSolidPictureWidth),
                                                  qorm::mfc::ScaleX(kSolidPictureHeight)),
                                           wxBORDER_SIMPLE),
              0, wxLEFT | wxRIGHT | wxTOP, gap * 2);
    addSection(*left, sections.back());
    auto* right = new wxBoxSizer(wxVERTICAL);
    for (std::size_t i = 0; i + 1 < sections.size(); ++i) addSection(*right, sections[i]);
    columns->Add(left, 0, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    page->Add(columns, 0, wxEXPAND);
  } else {
    for (const Section& section : sections) addSection(*page, section);
  }

  // The buttons: "詳細..." on the left in the simple dialogs, OK (the default) and Cancel on
  // the right.
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  if (HasDetailsButton()) {
    buttons->Add(new wxButton(this, kDetailsItem, kDetailsButtonText), 0);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDetails(); }, kDetailsItem);
  }
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, L"OK");
  buttons->Add(ok, 0, wxRIGHT, gap);
  buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0);
  page->Add(buttons, 0, wxEXPAND | wxALL, gap * 2);
  SetSizerAndFit(page);
  ok->SetDefault();
  InitLabels();
  if (layout.pictureId != 0) SetHeaderImage(DrawSolidPicture(layout.pictureId));
  // The scaling dialog opens over its owner as the move and rotate dialogs do; the solid
  // dialogs where the solid's dialogs were last.
  if (layout.pictureId == 0) SetCenterOnStart(true, GetParent());
  // The first size field takes the focus, not the default button.
  Bind(wxEVT_INIT_DIALOG, [this, focusId = layout.firstFocusId](wxInitDialogEvent& event) {
    event.Skip();
    if (wxWindow* field = FindWindow(focusId)) field->SetFocus();
  });
  return true;
}

void CModelCreateDialog::ShowValues() {
  if (const std::wstring* name = Name()) {
    if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(kNameItem)))
      edit->ChangeValue(name->empty() ? DefaultName() : *name);
  }
  if (const int* shape = Shape())
    CheckRadio(*this, kShapeItem, static_cast<int>(ShapeChoices(which_).size()), *shape);
  if (const int* base = BasePoint())
    CheckRadio(*this, kBasePointFirstItem, static_cast<int>(BasePointChoices().size()), *base);
  for (const NumericField& field : NumericFields(which_)) {
    if (const double* value = Field(field.id)) SetNumericField(*this, field.id, *value);
  }
}

int CModelCreateDialog::DoModal() {
  if (GetHandle() == nullptr && !Build()) return wxID_CANCEL;
  ShowValues();
  return ShowModal();
}

void CModelCreateDialog::OnOK() {
  if (std::wstring* name = Name()) *name = GetItemText(kNameItem);
  if (int* shape = Shape())
    *shape = CheckedRadio(*this, kShapeItem, static_cast<int>(ShapeChoices(which_).size()));
  if (int* base = BasePoint())
    *base = CheckedRadio(*this, kBasePointFirstItem, static_cast<int>(BasePointChoices().size()));
  for (const NumericField& field : NumericFields(which_)) {
    double* value = Field(field.id);
    if (value == nullptr) continue;
    if (!field.ranged) {
      *value = CommitNumericField(*this, field.id);
    } else if (!ReadDoubleInRange(field.id, field.min, field.max, *value)) {
      return;  // the range message was shown and the field has the focus
    }
  }
  const OkCheck check = CheckStoredOk(which_);
  if (!check.Accepted()) {
    if (check.beep) wxBell();
    if (wxWindow* field = FindWindow(check.focus)) field->SetFocus();
    return;
  }
  baseDialog::OnOK();
}

}  // namespace lumivane
