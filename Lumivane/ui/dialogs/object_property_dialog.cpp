/*
 * Edits the properties of a path, a model or a tool in a two-column grid. Each DoModal turns its
 * values into rows for Build, which makes the window once and refills the grid on every run; OnOK
 * turns the grid back into rows and reads them into the values. The rows and the grid properties
 * are parallel lists, so an index in one finds its partner in the other.
 */
#include "Lumivane/ui/dialogs/object_property_dialog.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/dc.h>
#include <wx/headerctrl.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

#include <algorithm>

#include "libQorm/mfc/controls/property_grid.h"
#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/platform/screen_scale.h"
#include "libQorm/string/number.h"

namespace lumivane {

namespace {

// Negative, so that ColorOfItem treats it as no colour, and different from -1, the automatic
// choice.
constexpr long kOtherColorValue = -2;

// The colour row: "設定に従う" (-1), the colour of the path's own when it has one, and
// "Other", which opens the colour dialog instead of becoming the value. A swatch shows the
// colour beside its text.
class CColorChoiceProperty : public wxEnumProperty {
 public:
  CColorChoiceProperty(const wxString& label, int color) : wxEnumProperty(label, wxPG_LABEL) {
    SetColor(color);
  }

  int GetColor() const { return static_cast<int>(GetValue().GetLong()); }

  // Rebuilds the choices around `color` and selects it.
  void SetColor(int color) {
    // The list holds at most one concrete colour: three entries for 255, two for -1. The choices
    // are set before the value because an enum property looks its value up among them.
    wxPGChoices choices;
    choices.Add(kAutomaticColorText, kAutomaticColor);
    if (color != kAutomaticColor) choices.Add(ColorText(color), color);
    choices.Add(kOtherColorText, kOtherColorValue);
    SetChoices(choices);
    SetValue(wxVariant(static_cast<long>(color)));
  }

  wxSize OnMeasureImage(int item) const override {
    return ColorOfItem(item) == kAutomaticColor ? wxSize(0, 0) : wxPG_DEFAULT_IMAGE_SIZE;
  }

  void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& data) override {
    const int color = ColorOfItem(data.m_choiceItem);
    // Black is 0 and still needs its swatch, so only negative values are skipped.
    if (color < 0) return;
    dc.SetBrush(wxBrush(qorm::mfc::ToWxColour(static_cast<qorm::mfc::ColorRef>(color))));
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(rect);
  }

 private:
  static wxString ColorText(int color) {
    const auto c = static_cast<qorm::mfc::ColorRef>(color);
    return wxString::Format("(%d,%d,%d)", qorm::mfc::RedOf(c), qorm::mfc::GreenOf(c),
                            qorm::mfc::BlueOf(c));
  }
  // The colour of choice `item`, or of the value for -1; -1 for "設定に従う" and "Other".
  int ColorOfItem(int item) const {
    if (item < 0) return GetColor();
    const wxPGChoices& choices = GetChoices();
    if (item >= static_cast<int>(choices.GetCount())) return kAutomaticColor;
    const int value = choices.GetValue(static_cast<unsigned>(item));
    // The -2 of "Other" becomes -1 here, so callers have a single value to test for "no colour".
    return value < 0 ? kAutomaticColor : value;
  }
};

}  // namespace

CObjectPropertyDialogBase::CObjectPropertyDialogBase(unsigned templateId, wxWindow* parent)
    : baseDialog(templateId, parent) {}

bool CObjectPropertyDialogBase::Build(const wxString& title, const std::vector<PropertyRow>& rows) {
  // Controls and handlers are made only once; binding again on a later run would call each handler
  // twice.
  if (GetHandle() == nullptr) {
    if (!Create(title)) return false;
    const int gap = qorm::mfc::ScaleX(7);
    header_ = new wxHeaderCtrlSimple(this);
    header_->AppendColumn(wxHeaderColumnSimple(kPropertyColumnCaption, 100, wxALIGN_LEFT, 0));
    header_->AppendColumn(wxHeaderColumnSimple(kValueColumnCaption, 100, wxALIGN_LEFT, 0));
    grid_ = new qorm::mfc::CxPropertyGridCtrl(
        this, kGridId, wxDefaultPosition, wxSize(qorm::mfc::ScaleX(380), qorm::mfc::ScaleY(340)),
        wxPG_DEFAULT_STYLE | wxPG_BOLD_MODIFIED);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, L"OK");
    buttons->Add(ok, 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(header_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
    page->Add(grid_, 1, wxEXPAND | wxLEFT | wxRIGHT, gap);
    page->Add(buttons, 0, wxALIGN_RIGHT | wxALL, gap);
    SetSizerAndFit(page);
    ok->SetDefault();
    InitLabels();
    SetCenterOnStart(true, GetParent());
    grid_->Bind(wxEVT_PG_CHANGING, &CObjectPropertyDialogBase::OnGridChanging, this);
    // Skip lets the grid handle the resize itself after this handler, so the fit is deferred until
    // the new layout can be measured.
    grid_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      CallAfter([this] { FitColumns(); });
    });
    // Only the header follows a drag; FitColumns would move the splitter back.
    grid_->Bind(wxEVT_PG_COL_DRAGGING, [this](wxPropertyGridEvent& event) {
      event.Skip();
      FitHeader();
    });
  }
  // Clear destroys the previous run's properties, so the pointers in properties_ are dropped as
  // well before the list is filled again.
  grid_->Clear();
  rows_ = rows;
  properties_.clear();
  wxPGProperty* group = nullptr;
  std::wstring groupName;
  for (const PropertyRow& row : rows_) {
    // A group starts when the name differs from the row before, so rows of one group belong side
    // by side. The null test gives the first row a group even if its name is empty.
    if (group == nullptr || row.group != groupName) {
      group = grid_->AddGroup(row.group);
      groupName = row.group;
    }
    wxPGProperty* property = nullptr;
    switch (row.kind) {
      case PropertyRowKind::kText:
        property = new wxStringProperty(row.caption, wxPG_LABEL, row.value);
        break;
      case PropertyRowKind::kColor:
        property = new CColorChoiceProperty(row.caption, qorm::string::TextToInt(row.value));
        break;
      case PropertyRowKind::kToolType: {
        wxPGChoices choices;
        choices.Add(kToolTypeTool, 1);
        choices.Add(kToolTypeHolder, 0);
        // Any text other than kToolTypeTool selects the holder.
        property = new wxEnumProperty(row.caption, wxPG_LABEL, choices,
                                      row.value == kToolTypeTool ? 1 : 0);
        break;
      }
    }
    grid_->AppendIn(group, property);
    if (!row.editable) property->ChangeFlag(wxPG_PROP_READONLY, true);
    // Read-only rows are recorded too; leaving one out would shift every later index against
    // rows_.
    properties_.push_back(property);
  }
  // Filling the grid is no edit: bold marks start from this state.
  grid_->ClearModifiedStatus();
  FitColumns();
  return true;
}

std::vector<PropertyRow> CObjectPropertyDialogBase::CurrentRows() const {
  // The copy keeps captions, groups and kinds; only the values are replaced. A colour row gives
  // its number, such as "-1", because its displayed text is a label or a colour triple. The cast
  // holds since Build makes a CColorChoiceProperty for each kColor row.
  std::vector<PropertyRow> rows = rows_;
  for (std::size_t i = 0; i < rows.size() && i < properties_.size(); ++i) {
    if (rows[i].kind == PropertyRowKind::kColor) {
      rows[i].value =
          std::to_wstring(static_cast<CColorChoiceProperty*>(properties_[i])->GetColor());
    } else {
      rows[i].value = properties_[i]->GetValueAsString().ToStdWstring();
    }
  }
  return rows;
}

wxPGProperty* CObjectPropertyDialogBase::FindRow(const std::wstring& caption) const {
  // The first match wins if a caption occurs twice.
  for (std::size_t i = 0; i < rows_.size() && i < properties_.size(); ++i) {
    if (rows_[i].caption == caption) return properties_[i];
  }
  return nullptr;
}

void CObjectPropertyDialogBase::SetRowColor(int color) {
  for (std::size_t i = 0; i < rows_.size() && i < properties_.size(); ++i) {
    if (rows_[i].kind != PropertyRowKind::kColor) continue;
    static_cast<CColorChoiceProperty*>(properties_[i])->SetColor(color);
    // A value set from code does not count as a user's edit, so the row is marked modified here.
    properties_[i]->SetModifiedStatus(true);
    grid_->RefreshProperty(properties_[i]);
  }
}

void CObjectPropertyDialogBase::OnGridChanging(wxPropertyGridEvent& event) {
  auto* property = dynamic_cast<CColorChoiceProperty*>(event.GetProperty());
  if (property == nullptr || event.GetValue().GetLong() != kOtherColorValue) {
    event.Skip();
    return;
  }
  // "Other" is no value: the colour dialog chooses one.
  event.Veto();
  wxColourData data;
  data.SetChooseFull(true);
  // The vetoed change leaves the old value in place, so this is the colour before "Other" was
  // picked; the automatic choice has none to preselect.
  const int current = property->GetColor();
  if (current >= 0)
    data.SetColour(qorm::mfc::ToWxColour(static_cast<qorm::mfc::ColorRef>(current)));
  // The colour dialog waits until the grid has finished with the change event. By then this
  // function has returned, hence the copy of data.
  CallAfter([this, data]() mutable {
    wxColourDialog dialog(this, &data);
    if (dialog.ShowModal() != wxID_OK) return;
    SetRowColor(static_cast<int>(qorm::mfc::FromWxColour(dialog.GetColourData().GetColour())));
  });
}

// Runs after each fill and resize, which undoes a splitter position the user dragged. A grid 380
// wide puts the splitter at 95.
void CObjectPropertyDialogBase::FitColumns() {
  if (grid_ == nullptr) return;
  // Half the grid's window width, whose half again becomes the caption column.
  grid_->SetSplitterPosition(grid_->GetSize().x / 2 / 2);
  FitHeader();
}

void CObjectPropertyDialogBase::FitHeader() {
  // The first heading takes the splitter position as its width so that it lines up with the
  // captions. The second gets the rest, at least 10: a client width of 90 with the splitter at 100
  // would otherwise give -10.
  if (header_ == nullptr || grid_ == nullptr) return;
  const int caption = grid_->GetSplitterPosition();
  header_->DeleteAllColumns();
  header_->AppendColumn(wxHeaderColumnSimple(kPropertyColumnCaption, caption, wxALIGN_LEFT, 0));
  header_->AppendColumn(wxHeaderColumnSimple(
      kValueColumnCaption, std::max(grid_->GetClientSize().x - caption, 10), wxALIGN_LEFT, 0));
}

CObjectPathPropertyDialog::CObjectPathPropertyDialog(wxWindow* parent)
    : CObjectPropertyDialogBase(312, parent) {}

int CObjectPathPropertyDialog::DoModal() {
  // Rows are made anew on each call, so changes to values between runs show up.
  if (!Build(L"パスのプロパティ", PathPropertyRows(values))) return wxID_CANCEL;
  return ShowModal();
}

void CObjectPathPropertyDialog::OnOK() {
  // Read back before the base ends the dialog, so the caller finds the new values when DoModal
  // returns; Cancel does not pass through here.
  ReadBackPathRows(CurrentRows(), values);
  CObjectPropertyDialogBase::OnOK();
}

CObjectModelPropertyDialog::CObjectModelPropertyDialog(wxWindow* parent)
    : CObjectPropertyDialogBase(314, parent) {}

int CObjectModelPropertyDialog::DoModal() {
  if (!Build(L"モデルのプロパティ", ModelPropertyRows(values))) return wxID_CANCEL;
  return ShowModal();
}

void CObjectModelPropertyDialog::OnOK() {
  // Rows the user could not edit are handed over as well, with the text the grid shows.
  ReadBackModelRows(CurrentRows(), values);
  CObjectPropertyDialogBase::OnOK();
}

CObjectToolPropertyDialog::CObjectToolPropertyDialog(wxWindow* parent)
    : CObjectPropertyDialogBase(316, parent) {}

int CObjectToolPropertyDialog::DoModal() {
  if (!Build(L"工具のプロパティ", ToolPropertyRows(values))) return wxID_CANCEL;
  return ShowModal();
}

void CObjectToolPropertyDialog::OnOK() {
  // The tool type arrives as the chosen label, not as its choice number 1 or 0.
  ReadBackToolRows(CurrentRows(), values);
  CObjectPropertyDialogBase::OnOK();
}

}  // namespace lumivane
