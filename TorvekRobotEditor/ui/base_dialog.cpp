/*
 * Turns the plain controls of a derived dialog into coloured labels, links and pictures.
 * OnInitDialog walks the id lists, swaps each control for a richer one in the same sizer slot and
 * under the same id, and records which labels need bold or underlined fonts. ApplyFonts works from
 * those records, both then and after each data transfer to the window. The lists must therefore be
 * filled, and the controls exist, before OnInitDialog runs.
 */
#include "TorvekRobotEditor/ui/base_dialog.h"

#include <wx/cursor.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "TorvekRobotEditor/core/settings.h"
#include "TorvekRobotEditor/ui/editor_pictures.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "libQorm/mfc/controls/static.h"
#include "libQorm/mfc/controls/static_image.h"

namespace robot_editor {

namespace {

struct LabelKind {
  qorm::mfc::ColorRef text;
  qorm::mfc::ColorRef background;
};
constexpr LabelKind kKindA{qorm::mfc::Rgb(0, 0, 0), qorm::mfc::Rgb(221, 231, 238)};
constexpr LabelKind kKindB{qorm::mfc::Rgb(255, 255, 255), qorm::mfc::Rgb(249, 162, 38)};
constexpr LabelKind kKindC{qorm::mfc::Rgb(255, 255, 255), qorm::mfc::Rgb(196, 75, 68)};

// Puts `replacement` where `old` stood (same sizer slot and id) and destroys `old`.
void Replace(wxWindow* old, wxWindow* replacement) {
  if (wxSizer* sizer = old->GetContainingSizer()) sizer->Replace(old, replacement);
  // The id is read before Destroy, which deletes a child window at once, and is given to the
  // replacement only afterwards, so two windows never share it.
  const int id = old->GetId();
  old->Destroy();
  replacement->SetId(id);
}

}  // namespace

baseDialog::baseDialog(unsigned template_id, wxWindow* parent)
    : qorm::mfc::CxDialog(template_id, parent) {}

void baseDialog::SetSidePicture(int bitmap_id) {
  // Calling this twice keeps both entries; the later one then sets its image on the control the
  // first one made.
  m_sidePictures.emplace_back(IDC_SIDE_PICTURE, bitmap_id);
}

qorm::mfc::CxStatic* baseDialog::GetWrappedLabel(int id) const {
  const auto it = m_wrapped.find(id);
  return it == m_wrapped.end() ? nullptr : it->second;
}

qorm::mfc::CxStatic* baseDialog::Wrap(int id, bool bordered) {
  // Null for an id already wrapped is what lets the first kind win: the callers skip it and leave
  // its look alone.
  if (m_wrapped.count(id)) return nullptr;
  wxWindow* old = FindWindow(id);
  if (old == nullptr) return nullptr;
  // A control that is already a CxStatic is used as it is, without a border frame.
  auto* label = dynamic_cast<qorm::mfc::CxStatic*>(old);
  if (label == nullptr) {
    wxWindow* parent = old->GetParent();
    wxWindow* outer = nullptr;
    if (bordered) {
      // The label's own window takes no border once made, so a frame one pixel wider holds it.
      auto* frame = new wxPanel(parent, wxID_ANY, old->GetPosition(), old->GetSize());
      frame->SetBackgroundColour(wxColour(128, 128, 128));
      label = new qorm::mfc::CxStatic(frame, wxID_ANY, old->GetLabel());
      auto* inside = new wxBoxSizer(wxVERTICAL);
      inside->Add(label, 1, wxEXPAND | wxALL, 1);
      frame->SetSizer(inside);
      outer = frame;
    } else {
      label = new qorm::mfc::CxStatic(parent, wxID_ANY, old->GetLabel(), old->GetPosition(),
                                      old->GetSize());
      outer = label;
    }
    // The sizer slot goes to the outer window, while the id goes to the label itself, so a lookup
    // by id finds the label and not its frame.
    if (wxSizer* sizer = old->GetContainingSizer()) sizer->Replace(old, outer);
    old->Destroy();
    label->SetId(id);
  }
  m_wrapped[id] = label;
  return label;
}

void baseDialog::ApplyFonts() {
  for (qorm::mfc::CxStatic* label : m_bold) label->SetFontBold(true);
  for (qorm::mfc::CxStatic* label : m_underlined) label->SetFontUnderline(true);
  for (qorm::mfc::CxRichEditCtrl* pane : m_editorPanes) {
    pane->SetFontName(Settings().view.FontName);
    pane->SetFontPointSize(Settings().view.FontSize);
  }
}

bool baseDialog::TransferDataToWindow() {
  // The base runs first, since its font setting would otherwise undo the fonts applied here.
  const bool done = qorm::mfc::CxDialog::TransferDataToWindow();
  ApplyFonts();
  return done;
}

bool baseDialog::OnInitDialog() {
  // The order of this array decides which look an id listed twice receives.
  const std::pair<const std::vector<int>*, LabelKind> kinds[] = {
      {&m_labelA, kKindA}, {&m_labelB, kKindB}, {&m_labelC, kKindC}};
  for (const auto& [ids, kind] : kinds) {
    for (int id : *ids) {
      qorm::mfc::CxStatic* label = Wrap(id, true);
      if (label == nullptr) continue;
      label->SetTextColor(kind.text).SetBkColor(kind.background);
      m_bold.push_back(label);
    }
  }
  for (int id : m_links) {
    // An id that is also in a kind list was wrapped above, so it gets no link behaviour.
    qorm::mfc::CxStatic* label = Wrap(id, false);
    if (label == nullptr) continue;
    label->SetTransparent(true).SetHyperlink(true);
    m_underlined.push_back(label);
    label->SetCursor(wxCursor(wxCURSOR_HAND));
    label->Refresh();
  }
  for (const auto& [control_id, bitmap_id] : m_sidePictures) {
    wxWindow* frame = FindWindow(control_id);
    if (frame == nullptr) continue;
    auto* image = dynamic_cast<qorm::mfc::CxStaticImage*>(frame);
    if (image == nullptr) {
      image = new qorm::mfc::CxStaticImage(frame->GetParent(), wxID_ANY, frame->GetPosition(),
                                           frame->GetSize());
      Replace(frame, image);
    }
    // The bitmap is loaded for the size of the control it fills.
    image->SetImage(LoadEditorBitmap(bitmap_id, image->GetSize()));
  }
  // Fonts are set before Layout, so that the layout runs with the final fonts in place.
  ApplyFonts();
  Layout();
  return true;
}

}  // namespace robot_editor
