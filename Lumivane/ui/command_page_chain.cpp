#include "Lumivane/ui/command_page_chain.h"

#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Lumivane/doc/commands/command_base.h"
#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/skin/pictures.h"
#include "libQorm/platform/screen_scale.h"

namespace lumivane {

namespace {

struct ButtonSpec {
  int id;
  const wchar_t* text;
  int image;
};

constexpr ButtonSpec kModeButtons[] = {{CCommandPage_Chain::kChainId, L"チェイン", 393},
                                       {CCommandPage_Chain::kSingleId, L"単一", 395}};
constexpr ButtonSpec kActionButtons[] = {
    {CCommandPage_Chain::kReverseId, L"反転", 397},
    {CCommandPage_Chain::kReverseAllId, L"全て反転", 413},
    {CCommandPage_Chain::kDeselectId, L"選択解除", 398},
    {CCommandPage_Chain::kDeselectAllId, L"全て選択解除", 399}};

// The picture of each image id; 394 and 396 are the chain and single pictures of the mode
// that is on.
const char* ChainPictureName(int id) {
  switch (id) {
    case 393:
    case 394:
      return "qorm-chain";  // a chain of edges
    case 395:
    case 396:
      return "qorm-edge-single";  // one edge between two ends
    case 397:
      return "qorm-reverse";  // one edge turned round
    case 413:
      return "qorm-reverse-all";  // all edges turned round
    case 398:
      return "qorm-deselect";  // a cross over one edge
    case 399:
      return "qorm-deselect-chain";  // a cross over a chain
    default:
      return nullptr;
  }
}

}  // namespace

wxBitmap CCommandPage_Chain::DrawImage(int id) {
  const char* name = ChainPictureName(id);
  wxBitmap picture = name != nullptr ? qorm::mfc::LoadPicture(name, 24) : wxBitmap();
  if (!picture.IsOk() || (id != 394 && id != 396)) return picture;
  // The mode that is on stands on a light square of the accent colour, as a pressed button.
  const wxImage drawn = picture.ConvertToImage();
  wxImage on(drawn.GetWidth(), drawn.GetHeight());
  on.InitAlpha();
  for (int y = 0; y < on.GetHeight(); ++y) {
    for (int x = 0; x < on.GetWidth(); ++x) {
      // The drawing over the square (30 % of the accent), in straight alpha.
      const double a = drawn.HasAlpha() ? drawn.GetAlpha(x, y) / 255.0 : 1.0;
      const double back = 0.3 * (1.0 - a);
      const double out = a + back;
      const auto mix = [&](unsigned char ink, unsigned char accent) {
        return static_cast<unsigned char>((ink * a + accent * back) / out + 0.5);
      };
      on.SetRGB(x, y, mix(drawn.GetRed(x, y), 53), mix(drawn.GetGreen(x, y), 132),
                mix(drawn.GetBlue(x, y), 228));
      on.SetAlpha(x, y, static_cast<unsigned char>(255 * out + 0.5));
    }
  }
  return wxBitmap(on);
}

CCommandPage_Chain::CCommandPage_Chain(wxWindow* book) : CCommandPage(book, kChainPageId) {
  const int gap = qorm::mfc::ScaleX(7);
  auto* page = new wxBoxSizer(wxVERTICAL);
  const auto group = [&](int headingId, const wchar_t* heading, const auto& buttons, int columns) {
    page->Add(new wxStaticText(this, headingId, heading), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP,
              gap);
    auto* grid = new wxGridSizer(columns, gap, gap);
    for (const ButtonSpec& spec : buttons) {
      auto* button = new qorm::mfc::CxButton(this, spec.id, spec.text, wxDefaultPosition,
                                             wxSize(qorm::mfc::ScaleX(120), -1));
      button->SetIconBitmap(DrawImage(spec.image));
      grid->Add(button, 0, wxEXPAND);
    }
    page->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
    AddControlId(kHeadingLabels, headingId);
  };
  group(kModeHeadingId, L" 選択モード", kModeButtons, 2);
  group(kActionHeadingId, L" 操作", kActionButtons, 2);
  AddOkCancel(*page);
  SetSizer(page);
  InitLabels();

  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        SetMode(kChainMode);
        SubCommand(0);
      },
      kChainId);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        SetMode(kSingleMode);
        SubCommand(0);
      },
      kSingleId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { SubCommand(1); }, kReverseId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { SubCommand(2); }, kReverseAllId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { SubCommand(3); }, kDeselectId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { SubCommand(4); }, kDeselectAllId);
  // The sheet sets the page up after it took it: the command's mode is known then.
  CallAfter([this] { ShowMode(); });
}

int CCommandPage_Chain::GetMode() const {
  const CommandBase* command = ActiveCommand();
  return command != nullptr ? command->chainPageMode : kChainMode;
}

void CCommandPage_Chain::SetMode(int mode) {
  if (CommandBase* command = ActiveCommand()) command->chainPageMode = mode;
  ShowMode();
}

void CCommandPage_Chain::ShowMode() {
  const bool chain = GetMode() == kChainMode;
  // Through the button's own picture, so that a change of skin keeps it.
  if (auto* button = dynamic_cast<qorm::mfc::CxButton*>(FindWindow(kChainId))) {
    button->SetIconBitmap(DrawImage(chain ? 394 : 393));
    button->Refresh();
  }
  if (auto* button = dynamic_cast<qorm::mfc::CxButton*>(FindWindow(kSingleId))) {
    button->SetIconBitmap(DrawImage(chain ? 395 : 396));
    button->Refresh();
  }
}

void CCommandPage_Chain::SubCommand(int code) {
  if (CommandBase* command = ActiveCommand()) command->OnSubCommand(code, 0);
}

}  // namespace lumivane
