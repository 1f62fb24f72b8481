/*
 * Gives the library's dialogs their shared setup and a create-then-run sequence. Both base classes
 * pass through PrepareLibraryDialog, and a CxDLLDialog must have succeeded in CreateOnce before
 * RunModal can show it.
 */
#include "libQord/dll_dialog.h"

#include <string>

#include "libQord/skin.h"

namespace qord {
namespace {

// The library's answers: its own skin value and colour table.
class LibrarySkinSource : public qorm::mfc::SkinSource {
 public:
  bool UseDarkSkin(bool skinned) const override { return qord::UseDarkSkin(skinned); }
  qorm::mfc::ColorRef SkinColor(int id) const override { return GetSkinColor(id); }
};

const LibrarySkinSource& LibrarySkin() {
  // Dialogs receive this object's address, so it is a static that outlives the call.
  static const LibrarySkinSource source;
  return source;
}

// What every dialog of the library does at construction.
void PrepareLibraryDialog(qorm::mfc::CxDialog& dialog) {
  // Builds on the key already set, so a second call would add the prefix twice.
  dialog.SetPlacementKey(L"qord." + dialog.GetPlacementKey());
  dialog.SetSkinned(GetSkinnedMark());
  dialog.SetSkinSource(&LibrarySkin());
}

}  // namespace

CxDLLDialog::CxDLLDialog(unsigned template_id, wxWindow* parent)
    : qorm::mfc::CxDialog(template_id, parent) {
  PrepareLibraryDialog(*this);
}

CxDLLDialog::~CxDLLDialog() = default;

bool CxDLLDialog::CreateOnce(const wxString& title, long style) {
  // An existing window takes only the new title; `style` has no effect then.
  if (GetHandle() != nullptr) {
    SetTitle(title);
    return true;
  }
  return Create(title, style);
}

std::intptr_t CxDLLDialog::RunModal() {
  if (GetHandle() == nullptr) return -1;
  return ShowModal() == wxID_OK ? 1 : 2;
}

baseDialog::baseDialog(unsigned template_id, wxWindow* parent)
    : qorm::mfc::CxDialog(template_id, parent) {
  PrepareLibraryDialog(*this);
}

baseDialog::~baseDialog() = default;

}  // namespace qord
