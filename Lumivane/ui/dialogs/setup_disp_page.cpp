/*
 * Edits the display settings on a private copy of the values. The constructor fills the controls
 * from `values_`, OnKillActive reads them back into it, and the sheet's runner fetches the result
 * through GetValues. Controls are found by id each time, not kept as members, so an id in the
 * header ties together creation, reset and reading back.
 */
#include "Lumivane/ui/dialogs/setup_disp_page.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Lumivane/ui/dialogs/setup_sheet.h"
#include "libQorm/mfc/controls/color_button.h"
#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/controls/numeric_text.h"
#include "libQorm/mfc/controls/static.h"
#include "libQorm/mfc/dialogs/range_validator.h"
#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/platform/screen_scale.h"
#include "libQorm/string/number.h"

namespace lumivane {

namespace {

constexpr int kDisplayHeadingId = 1094;
constexpr int kColorHeadingId = 1092;
constexpr int kOptionsHeadingId = 1093;

// Same order as kColorIds and SetupDispValues::colors, because one index runs through all three:
// entry 4, "背景色1", labels button 1087 and shows colors[4]. Reordering one list alone would put
// captions on the wrong colours.
constexpr const wchar_t* kColorLabels[SetupDispValues::kColorCount] = {
    L"パス(Linear)", L"パス(Joint)", L"パス(Arc)", L"モデル",  L"背景色1",
    L"背景色2",      L"選択時",      L"マーカー",  L"ベクトル"};

}  // namespace

CSetupDispPage::CSetupDispPage(wxWindow* book, const SetupDispValues& values)
    : basePropertyPage(book, 366), values_(values) {
  const int gap = qorm::mfc::ScaleX(7);
  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(new CSetupBanner(this, kHeadingId, L"表示設定を行います"), 0, wxEXPAND | wxBOTTOM, gap);
  auto heading = [&](int id, const wchar_t* text) {
    page->Add(new wxStaticText(this, id, text), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
  };
  // Adds two cells to the grid, a caption and its edit. SetValidator keeps a clone of the
  // validator, so passing a temporary is enough.
  auto numberField = [&](wxFlexGridSizer* grid, int id, const wchar_t* label, double value,
                         const SettingRange& range) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* edit = new qorm::mfc::CxEdit(this, id, qorm::mfc::FieldNumberText(3, value),
                                       wxDefaultPosition, wxSize(qorm::mfc::ScaleX(90), -1));
    grid->Add(edit, 0);
    edit->SetValidator(qorm::mfc::CxDoubleRangeValidator(range.min, range.max));
  };

  heading(kDisplayHeadingId, L" 表示設定");
  // Four columns hold two caption and edit pairs, so both numbers share one row.
  auto* numbers = new wxFlexGridSizer(4, gap, gap * 2);
  numberField(numbers, kToleranceId, L"弓弦公差", values_.tolerance2DArc,
              SetupDispValues::kTolerance2DArcRange);
  numberField(numbers, kToolLengthId, L"デフォルト工具長", values_.defaultToolLength,
              SetupDispValues::kDefaultToolLengthRange);
  page->Add(numbers, 0, wxLEFT | wxTOP, gap * 3);

  heading(kColorHeadingId, L" 色設定");
  // Six columns hold three caption and button pairs, which sets the nine colours out in three
  // rows.
  auto* colors = new wxFlexGridSizer(6, gap, gap * 2);
  for (std::size_t i = 0; i < SetupDispValues::kColorCount; ++i) {
    colors->Add(new wxStaticText(this, wxID_ANY, kColorLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
    auto* button = new qorm::mfc::CxColorButton(this, kColorIds[i], wxDefaultPosition,
                                                wxSize(qorm::mfc::ScaleX(56), -1));
    button->SetColor(static_cast<qorm::mfc::ColorRef>(values_.colors[i]));
    colors->Add(button, 0);
  }
  page->Add(colors, 0, wxLEFT | wxTOP, gap * 3);
  page->Add(new wxStaticText(this, kResetColorsId, L"初期化"), 0, wxLEFT | wxTOP, gap * 3);
  // The page itself handles the label's notification, filtered by its id. The label is put in the
  // link group further down.
  Bind(
      qorm::mfc::EVT_STATIC_NOTIFY, [this](wxCommandEvent&) { ResetColors(); }, kResetColorsId);

  heading(kOptionsHeadingId, L" オプション");
  auto* options = new wxBoxSizer(wxHORIZONTAL);
  auto* culling = new wxCheckBox(this, kCullingId, L"ポリゴンの裏面は描画しない");
  culling->SetValue(values_.enableCulling != 0);
  options->Add(culling, 0, wxRIGHT, gap * 3);
  auto* animation = new wxCheckBox(this, kAnimationId, L"アニメーション処理を有効");
  animation->SetValue(values_.enableAnimation != 0);
  options->Add(animation, 0);
  page->Add(options, 0, wxLEFT | wxTOP | wxBOTTOM, gap * 3);
  SetSizer(page);

  // The labels join their groups after they exist and before InitLabels runs.
  for (const int id : {kDisplayHeadingId, kColorHeadingId, kOptionsHeadingId})
    AddControlId(kHeadingLabels, id);
  AddControlId(kLinkLabels, kResetColorsId);
  InitLabels();
}

void CSetupDispPage::OnInitDialogEx() {
  // The link keeps the page's text colour, which the dark skin has changed by now.
  if (qorm::mfc::CxStatic* link = GetWrappedLabel(kResetColorsId))
    link->SetTextColor(qorm::mfc::FromWxColour(GetForegroundColour()));
}

// Changes the buttons but not `values_`, which keeps the earlier colours until OnKillActive reads
// the buttons. A reset followed by Cancel therefore stores nothing.
void CSetupDispPage::ResetColors() {
  for (std::size_t i = 0; i < SetupDispValues::kColorCount; ++i) {
    if (auto* button = dynamic_cast<qorm::mfc::CxColorButton*>(FindWindow(kColorIds[i]))) {
      button->SetColor(static_cast<qorm::mfc::ColorRef>(SetupDispValues::kDefaultColors[i]));
    }
  }
}

// The base class decides first whether the page may be left. If it refuses, `values_` stays as it
// was; otherwise every value is taken from its control.
bool CSetupDispPage::OnKillActive() {
  if (!basePropertyPage::OnKillActive()) return false;
  for (std::size_t i = 0; i < SetupDispValues::kColorCount; ++i) {
    if (auto* button = dynamic_cast<qorm::mfc::CxColorButton*>(FindWindow(kColorIds[i])))
      values_.colors[i] = static_cast<int>(button->GetColor());
  }
  // The settings hold these switches as integers, so a ticked box gives 1, and a clear or missing
  // one gives 0.
  auto checked = [this](int id) {
    auto* check = dynamic_cast<wxCheckBox*>(FindWindow(id));
    return check != nullptr && check->GetValue() ? 1 : 0;
  };
  values_.enableCulling = checked(kCullingId);
  values_.enableAnimation = checked(kAnimationId);
  // A missing field or text that does not parse as a number gives 0.0. The base class has already
  // accepted the page by this point.
  auto number = [this](int id) {
    auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(id));
    const auto value =
        edit ? qorm::mfc::ParseFieldNumber(edit->GetValue().ToStdWstring()) : std::nullopt;
    return value.value_or(0.0);
  };
  values_.tolerance2DArc = number(kToleranceId);
  values_.defaultToolLength = number(kToolLengthId);
  return true;
}

}  // namespace lumivane
