/*
 * Edits a set of point values as texts and sends a pose hint to the editor while the numbers
 * change. DoModal builds the controls once, Fill copies values into them, and ReadControls gathers
 * them again, for Preview into a scratch copy and for OnOK into the copy that replaces values
 * after the check. Typing leads to Preview through the text event; sliders and zero buttons get
 * there by changing an edit, while spin buttons change it silently and call Preview themselves.
 * The sliders therefore follow the edits, and Cancel leaves values as the caller set them.
 */
#include "Lumivane/ui/dialogs/path_point_edit_touchup_dialog.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include "Lumivane/edit/path_point_editor.h"
#include "libQord/text_editor.h"
#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/platform/screen_scale.h"

namespace lumivane {

namespace {

using D = CPathPointEditTouchupDialog;

constexpr int kNumericIds[] = {D::kXId, D::kYId, D::kZId, D::kIId, D::kJId, D::kKId, D::kFeedId};
// The index in this array is the type number: Fill looks up values.type here and ReadControls
// stores the index back, so reordering the entries changes the meaning of the type. Type 2, for
// example, selects kC1Id.
constexpr int kTypeIds[] = {D::kJointId, D::kLinearId, D::kC1Id, D::kC2Id, D::kC3Id};
// A hidden radio button in the type group stands for "no type chosen", which a GTK radio
// group cannot show otherwise.
constexpr int kNoTypeId = 1090;

// Ties a spin button to the edit it steps. The angle flag travels through OnSpin to SpinStep and
// is true for the I, J and K rows.
struct SpinLink {
  int spin;
  int edit;
  bool angle;
};
constexpr SpinLink kSpins[] = {{D::kXSpinId, D::kXId, false}, {D::kYSpinId, D::kYId, false},
                               {D::kZSpinId, D::kZId, false}, {D::kISpinId, D::kIId, true},
                               {D::kJSpinId, D::kJId, true},  {D::kKSpinId, D::kKId, true}};

// Groups the slider and the zero button that act on one angle edit. Build, Fill and Preview walk
// the same table, so the three stay in step.
struct AngleLink {
  int edit;
  int slider;
  int zero;
};
constexpr AngleLink kAngles[] = {{D::kIId, D::kISliderId, D::kIZeroId},
                                 {D::kJId, D::kJSliderId, D::kJZeroId},
                                 {D::kKId, D::kKSliderId, D::kKZeroId}};

// Gives null when the id is missing or is not a text control, so callers test the result before
// using it.
wxTextCtrl* Text(const wxWindow& window, int id) {
  return dynamic_cast<wxTextCtrl*>(window.FindWindow(id));
}

std::wstring TextOf(const wxWindow& window, int id) {
  const wxTextCtrl* field = Text(window, id);
  return field ? field->GetValue().ToStdWstring() : std::wstring();
}

}  // namespace

CPathPointEditTouchupDialog::CPathPointEditTouchupDialog(wxWindow* parent,
                                                         const PathPointEditor* editor)
    : baseDialog(kTemplateId, parent), editor_(editor) {}

wxSlider* CPathPointEditTouchupDialog::Slider(int id) const {
  return dynamic_cast<wxSlider*>(FindWindow(id));
}

// Creates the window and its controls, and binds the events last. It returns early if Create fails
// and reports nothing itself; DoModal finds out by testing the handle a second time.
void CPathPointEditTouchupDialog::Build() {
  if (!Create(kPointDetailTitle, wxDEFAULT_DIALOG_STYLE)) return;
  const int gap = qorm::mfc::ScaleX(6);
  const auto edit = [this](int id, int width, long style = wxTE_RIGHT) {
    return new qorm::mfc::CxEdit(this, id, wxString(), wxDefaultPosition,
                                 wxSize(qorm::mfc::ScaleX(width), -1), style);
  };
  const auto spin = [this](int id) {
    auto* button = new wxSpinButton(this, id, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // Wide enough that the arrows never stop: only the direction of a click counts.
    button->SetRange(-1000000, 1000000);
    button->SetValue(0);
    return button;
  };
  auto* page = new wxBoxSizer(wxVERTICAL);

  // Coordinates, feed, comment and variable.
  page->Add(new wxStaticText(this, kCoordinateHeadingId, L"座標"), 0, wxEXPAND | wxALL, gap);
  auto* coordinates = new wxFlexGridSizer(3, gap, gap);
  coordinates->AddGrowableCol(1);
  for (const auto& [label, id, spinId] :
       {std::tuple{L"X", kXId, kXSpinId}, {L"Y", kYId, kYSpinId}, {L"Z", kZId, kZSpinId}}) {
    coordinates->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    coordinates->Add(edit(id, 110), 1, wxEXPAND);
    coordinates->Add(spin(spinId), 0);
  }
  coordinates->Add(new wxStaticText(this, kFeedLabelId, L"Feed"), 0, wxALIGN_CENTER_VERTICAL);
  coordinates->Add(edit(kFeedId, 110), 1, wxEXPAND);
  // The grid fills three columns from left to right, so a row without a third control needs this
  // spacer, or the next label would slip into the last column.
  coordinates->AddSpacer(0);
  coordinates->Add(new wxStaticText(this, wxID_ANY, L"コメント"), 0, wxALIGN_CENTER_VERTICAL);
  coordinates->Add(edit(kCommentId, 200, 0), 1, wxEXPAND);
  coordinates->AddSpacer(0);
  coordinates->Add(new wxStaticText(this, wxID_ANY, L"変数"), 0, wxALIGN_CENTER_VERTICAL);
  coordinates->Add(edit(kVariableId, 200, wxTE_READONLY), 1, wxEXPAND);
  coordinates->Add(new wxButton(this, kVariableButtonId, L"...", wxDefaultPosition, wxDefaultSize,
                                wxBU_EXACTFIT),
                   0);
  page->Add(coordinates, 0, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);

  // Angles: edit, spin, slider and a "0" button each.
  page->Add(new wxStaticText(this, kAngleHeadingId, L"角度"), 0, wxEXPAND | wxALL, gap);
  auto* angles = new wxFlexGridSizer(5, gap, gap);
  // Columns count from 0, so column 3 is the slider and takes the spare width.
  angles->AddGrowableCol(3);
  for (const auto& [label, link, spinId] : {std::tuple{L"I", kAngles[0], kISpinId},
                                            {L"J", kAngles[1], kJSpinId},
                                            {L"K", kAngles[2], kKSpinId}}) {
    angles->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    angles->Add(edit(link.edit, 80), 0);
    angles->Add(spin(spinId), 0);
    angles->Add(new wxSlider(this, link.slider, 180, kAngleSliderMin, kAngleSliderMax,
                             wxDefaultPosition, wxSize(qorm::mfc::ScaleX(160), -1)),
                1, wxEXPAND);
    angles->Add(
        new wxButton(this, link.zero, L"0", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0);
  }
  page->Add(angles, 0, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);

  // Type.
  page->Add(new wxStaticText(this, kTypeHeadingId, L"タイプ"), 0, wxEXPAND | wxALL, gap);
  auto* types = new wxBoxSizer(wxHORIZONTAL);
  // Created first and with wxRB_GROUP, so the five buttons that follow join its group. Selecting
  // the hidden button then clears whichever visible one was set.
  auto* none =
      new wxRadioButton(this, kNoTypeId, L"", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  none->Hide();
  types->Add(none, 0);
  for (const auto& [id, label] : {std::pair{kJointId, L"Joint"},
                                  {kLinearId, L"Linear"},
                                  {kC1Id, L"C1"},
                                  {kC2Id, L"C2"},
                                  {kC3Id, L"C3"}}) {
    types->Add(new wxRadioButton(this, id, label), 0, wxRIGHT, gap * 2);
  }
  page->Add(types, 0, wxLEFT | wxRIGHT, gap * 2);

  page->Add(new wxStaticText(this, kInfoId, L""), 0, wxEXPAND | wxALL, gap * 2);
  FinishWithOkCancel(*this, page, gap);

  for (int id : {kCoordinateHeadingId, kAngleHeadingId, kTypeHeadingId})
    AddControlId(kHeadingLabels, id);
  InitLabels();
  for (int id : kNumericIds) SetNumericEdit(id);
  SetCenterOnStart(true, GetParent());

  for (int id : kNumericIds) {
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent& event) {
          event.Skip();
          // While Fill is loading, some fields may still hold the texts of the previous showing,
          // so a preview then would mix two points.
          if (!filling_) Preview();
        },
        id);
  }
  for (const SpinLink& link : kSpins) {
    Bind(
        wxEVT_SPIN_UP, [this, link](wxSpinEvent& e) { OnSpin(e, link.edit, true, link.angle); },
        link.spin);
    Bind(
        wxEVT_SPIN_DOWN, [this, link](wxSpinEvent& e) { OnSpin(e, link.edit, false, link.angle); },
        link.spin);
  }
  for (const AngleLink& link : kAngles) {
    Bind(
        wxEVT_SLIDER,
        [this, link](wxCommandEvent&) {
          // SetValue raises a text event, unlike ChangeValue, so the handler bound above runs
          // Preview for a slider move as it does for typing.
          if (wxTextCtrl* field = Text(*this, link.edit))
            field->SetValue(AngleTextOfSlider(Slider(link.slider)->GetValue()));
        },
        link.slider);
    Bind(
        wxEVT_BUTTON,
        [this, link](wxCommandEvent&) {
          // This also relies on the text event of SetValue: Preview runs from it and moves the
          // slider to match the zero.
          if (wxTextCtrl* field = Text(*this, link.edit)) field->SetValue(L"0");
        },
        link.zero);
  }
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { EditVariables(); }, kVariableButtonId);
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
    event.Skip();
    if (wxWindow* field = FindWindow(kXId)) field->SetFocus();
  });
}

// Runs on each DoModal, so a reused window shows the values the caller has just set and not the
// edits left from last time.
void CPathPointEditTouchupDialog::Fill() {
  filling_ = true;
  const std::pair<int, const std::wstring*> texts[] = {{kXId, &values.x},
                                                       {kYId, &values.y},
                                                       {kZId, &values.z},
                                                       {kIId, &values.i},
                                                       {kJId, &values.j},
                                                       {kKId, &values.k},
                                                       {kFeedId, &values.feed},
                                                       {kCommentId, &values.comment},
                                                       {kVariableId, &values.variable}};
  for (const auto& [id, text] : texts) {
    // ChangeValue replaces the text without raising a text event.
    if (wxTextCtrl* field = Text(*this, id)) field->ChangeValue(*text);
  }
  // A type outside 0 to 4 selects the hidden button, so none of the visible ones appears chosen.
  // Type 1 gives kLinearId, and -1 gives kNoTypeId.
  const int radio = values.type >= 0 && values.type < 5 ? kTypeIds[values.type] : kNoTypeId;
  if (auto* button = dynamic_cast<wxRadioButton*>(FindWindow(radio))) button->SetValue(true);
  // An arc point keeps its type: the group is locked.
  for (int id : kTypeIds) FindWindow(id)->Enable(values.TypeEnabled());
  for (const AngleLink& link : kAngles) {
    // The position is worked out from the edit's text, so the edits have to be filled before this
    // loop. With several points the slider is put at 180 whatever the edits hold.
    Slider(link.slider)
        ->SetValue(values.several ? 180 : AngleSliderPosition(TextOf(*this, link.edit)));
  }
  // The variable edit is read-only, so turning this button off for several points leaves the user
  // no way to change the variables there.
  FindWindow(kVariableButtonId)->Enable(!values.several);
  FindWindow(kInfoId)->SetLabel(values.several ? kSeveralPointsNote : L"");
  filling_ = false;
}

// Copies the raw texts without parsing or checking them. Members not assigned here, such as
// several, keep what the caller put in, which is why Preview and OnOK both start from a copy of
// values.
void CPathPointEditTouchupDialog::ReadControls(PointDetailValues& into) const {
  into.x = TextOf(*this, kXId);
  into.y = TextOf(*this, kYId);
  into.z = TextOf(*this, kZId);
  into.i = TextOf(*this, kIId);
  into.j = TextOf(*this, kJId);
  into.k = TextOf(*this, kKId);
  into.feed = TextOf(*this, kFeedId);
  into.comment = TextOf(*this, kCommentId);
  into.variable = TextOf(*this, kVariableId);
  // The loop does not look at the hidden button, so -1 remains when no visible type is selected.
  // Fill turns that -1 back into the hidden button, so the state survives a round trip.
  into.type = -1;
  for (int t = 0; t < 5; ++t) {
    auto* button = dynamic_cast<wxRadioButton*>(FindWindow(kTypeIds[t]));
    if (button && button->GetValue()) into.type = t;
  }
}

void CPathPointEditTouchupDialog::Preview() {
  PointDetailValues typed = values;
  ReadControls(typed);
  // No hint goes out when DetailPreview gives no result for the typed texts or when there is no
  // editor. The sliders below are moved in either case.
  if (const auto preview = DetailPreview(typed); preview && editor_) {
    editor_->SendPointMarkerHint(preview->feed, preview->position, preview->angles);
  }
  for (const AngleLink& link : kAngles) {
    // Setting a slider from code raises no wxEVT_SLIDER, so this does not write back to the edit
    // and start the cycle again.
    Slider(link.slider)->SetValue(AngleSliderPosition(TextOf(*this, link.edit)));
  }
}

void CPathPointEditTouchupDialog::OnSpin(wxSpinEvent& event, int editId, bool up, bool angle) {
  event.Skip();
  wxTextCtrl* field = Text(*this, editId);
  if (!field) return;
  // The new text is computed from the edit's content, not from the spin button's position.
  // ChangeValue raises no text event, so Preview has to be called by hand and runs once per click.
  field->ChangeValue(SpinStep(field->GetValue().ToStdWstring(), up, angle));
  Preview();
}

// The variables are kept as a single text in the edit, split into lines for the text editor and
// joined again afterwards.
void CPathPointEditTouchupDialog::EditVariables() {
  qord::CTextEditor editor(this);
  editor.SetWindowTitle(kVariableEditorTitle);
  editor.SetText(SplitVariableText(TextOf(*this, kVariableId)));
  // A result other than 1 leaves the variable field unchanged.
  if (editor.DoModal() != 1) return;
  std::vector<std::wstring> lines;
  editor.GetText(lines);
  // The joined text waits in the edit until OnOK reads it, so cancelling this dialog later drops
  // it as well.
  if (wxTextCtrl* field = Text(*this, kVariableId)) field->ChangeValue(JoinVariableLines(lines));
}

int CPathPointEditTouchupDialog::DoModal() {
  if (GetHandle() == nullptr) Build();
  if (GetHandle() == nullptr) return wxID_CANCEL;
  Fill();
  return ShowModal();
}

void CPathPointEditTouchupDialog::OnOK() {
  // Typed expressions are evaluated before the values are taken.
  for (int id : kNumericIds) {
    if (auto* field = dynamic_cast<qorm::mfc::CxEdit*>(FindWindow(id))) field->Commit();
  }
  PointDetailValues read = values;
  ReadControls(read);
  // An empty message means that the check passed. Otherwise values stays untouched, the dialog
  // remains open after the warning, and the comment field gets the focus.
  if (const std::wstring message = CheckPointDetail(read); !message.empty()) {
    qorm::mfc::ShowWarningMessage(message, this);
    if (wxWindow* comment = FindWindow(kCommentId)) comment->SetFocus();
    return;
  }
  values = read;
  baseDialog::OnOK();
}

}  // namespace lumivane
