#include "TorvekRobotEditor/ui/base_dialog.h"

#include <wx/cursor.h>
#include <wx/sizer.h>

#include "TorvekRobotEditor/ui/editor_pictures.h"
#include "libQorm/mfc/static.h"
#include "libQorm/mfc/static_image.h"

namespace robot_editor {

namespace {

struct LabelKind {
  qorm::mfc::ColorRef text;
  qorm::mfc::ColorRef background;
};
constexpr LabelKind kKindA{qorm::mfc::Rgb(0, 0, 0), qorm::mfc::Rgb(221, 231, 238)};
constexpr LabelKind kKindB{qorm::mfc::Rgb(255, 255, 255), qorm::mfc::Rgb(249, 162, 38)};
constexpr LabelKind kKindC{qorm::mfc::Rgb(255, 255, 255), qorm::mfc::Rgb(196, 75, 68)};

// Puts `replacement` where `old` stood (same parent, sizer slot and id) and destroys `old`.
void Replace(wxWindow* old, wxWindow* replacement) {
  if (wxSizer* sizer = old->GetContainingSizer()) sizer->Replace(old, replacement);
  const int id = old->GetId();
  old->Destroy();
  replacement->SetId(id);
}

}  // namespace

baseDialog::baseDialog(unsigned template_id, wxWindow* parent)
    : qorm::mfc::CxDialog(template_id, parent) {}

void baseDialog::SetSidePicture(int bitmap_id) {
  m_sidePictures.emplace_back(IDC_SIDE_PICTURE, bitmap_id);
}

qorm::mfc::CxStatic* baseDialog::GetWrappedLabel(int id) const {
  const auto it = m_wrapped.find(id);
  return it == m_wrapped.end() ? nullptr : it->second;
}

qorm::mfc::CxStatic* baseDialog::Wrap(int id) {
  if (m_wrapped.count(id)) return nullptr;
  wxWindow* old = FindWindow(id);
  if (old == nullptr) return nullptr;
  auto* label = dynamic_cast<qorm::mfc::CxStatic*>(old);
  if (label == nullptr) {
    label = new qorm::mfc::CxStatic(old->GetParent(), wxID_ANY, old->GetLabel(),
                                    old->GetPosition(), old->GetSize());
    Replace(old, label);
  }
  m_wrapped[id] = label;
  return label;
}

bool baseDialog::OnInitDialog() {
  const std::pair<const std::vector<int>*, LabelKind> kinds[] = {
      {&m_labelA, kKindA}, {&m_labelB, kKindB}, {&m_labelC, kKindC}};
  for (const auto& [ids, kind] : kinds) {
    for (int id : *ids) {
      qorm::mfc::CxStatic* label = Wrap(id);
      if (label == nullptr) continue;
      label->SetWindowStyleFlag(label->GetWindowStyleFlag() | wxBORDER_SIMPLE);
      label->SetFontBold(true).SetTextColor(kind.text).SetBkColor(kind.background);
    }
  }
  for (int id : m_links) {
    qorm::mfc::CxStatic* label = Wrap(id);
    if (label == nullptr) continue;
    label->SetTransparent(true).SetFontUnderline(true).SetHyperlink(true);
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
    image->SetImage(LoadEditorBitmap(bitmap_id, image->GetSize()));
  }
  Layout();
  return true;
}

}  // namespace robot_editor
