/*
 * Runs the library browser as a modal dialog, creating the window and its controls on the first
 * DoModal and reusing them on later runs. Each run clears the old choice, OK fixes a new one, and
 * the getters read it from the browser's records.
 */
#include "Corvelle/library/corvelle_dialog.h"

#include "Corvelle/library/browser_window.h"

namespace Corvelle {

// The framework's class record: the foundation's dialog base carries none of its own, so the
// record names the toolkit's dialog class as the base.
wxIMPLEMENT_DYNAMIC_CLASS(CCorvelleDialog, wxDialog);

namespace {
constexpr unsigned kTemplateId = 61105;
}  // namespace

CCorvelleDialog::CCorvelleDialog(wxWindow* parent) : qorm::mfc::CxDialog(kTemplateId, parent) {
  SetPlacementKey(L"Corvelle." + GetPlacementKey());
}

// Defined here because unique_ptr needs the complete BrowserWindow type to delete it.
CCorvelleDialog::~CCorvelleDialog() = default;

int CCorvelleDialog::DoModal() {
  if (browser_ == nullptr) {
    if (!Create(L"工具/ホルダー/アセンブリ ライブラリ")) return wxID_CANCEL;
    browser_ = std::make_unique<BrowserWindow>(*this);
    browser_->Build();
  }
  // Without this, a cancelled run could still return the previous run's record.
  browser_->ResetChoice();
  const int result = ShowModal();
  // Runs after Cancel as well as OK.
  browser_->SaveLayout();
  return result == wxID_OK ? wxID_OK : wxID_CANCEL;
}

void CCorvelleDialog::OnInitDialogEx() {
  if (browser_ != nullptr) browser_->DeferredStart();
}

void CCorvelleDialog::OnOK() {
  // When Choose returns false the base handler is skipped, so the dialog stays open.
  if (browser_ != nullptr && browser_->Choose()) qorm::mfc::CxDialog::OnOK();
}

qorm::cnc::Tool CCorvelleDialog::GetSelectedTool() const {
  return browser_ ? browser_->Choice().SelectedTool(browser_->Records()) : qorm::cnc::Tool();
}

qorm::cnc::Holder CCorvelleDialog::GetSelectedHolder() const {
  return browser_ ? browser_->Choice().SelectedHolder(browser_->Records()) : qorm::cnc::Holder();
}

qorm::cnc::Assembly CCorvelleDialog::GetSelectedAssembly() const {
  return browser_ ? browser_->Choice().SelectedAssembly(browser_->Records())
                  : qorm::cnc::Assembly();
}

}  // namespace Corvelle
