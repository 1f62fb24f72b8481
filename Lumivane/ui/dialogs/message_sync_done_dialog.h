// "VELMORA for Visual Components" (dialog 381): the scene reached the simulator host's import
// folder; whether the viewer closes now and whether the message shows next time.
#pragma once

#include "Lumivane/doc/simulator_handover.h"
#include "Lumivane/ui/dialogs/base_dialog.h"

class wxBitmap;

namespace qorm::mfc {
class CxStatic;
}

namespace lumivane {

class CMessageSyncDoneDialog : public baseDialog {
 public:
  static constexpr unsigned kTemplateId = kSyncDoneTemplateId;
  static constexpr int kCloseAppId = 1111;
  static constexpr int kDoNotShowAgainId = 1124;
  static constexpr int kHeaderTextId = 1103;
  // The header text's colour over the header picture.
  static constexpr int kHeaderTextRed = 228;
  static constexpr int kHeaderTextGreen = 228;
  static constexpr int kHeaderTextBlue = 228;

  // Binds the close-application flag to the remembered value "CloseApp" (read now, written
  // back when the dialog ends).
  explicit CMessageSyncDoneDialog(wxWindow* parent = nullptr);

  // The check boxes show these when the dialog opens; OK takes them from the boxes.
  int closeApp = 0;        // "このアプリケーションを終了する"
  int doNotShowAgain = 0;  // "次回から表示しない"

  // Builds the dialog on first use and shows it: wxID_OK, or wxID_CANCEL when closed
  // otherwise (the flags then stay as they were).
  int DoModal();

  // The header text (control 1103); null until the dialog is built.
  qorm::mfc::CxStatic* HeaderText() const { return header_; }

  // The header picture (bitmap 380), drawn here, and the options icon (icon 384) from the
  // picture source.
  static wxBitmap HeaderBitmap(int width, int height);
  static wxBitmap OptionsIcon(int size);

 protected:
  void OnOK() override;

 private:
  void Build();
  void OnInitDialog();

  qorm::mfc::CxStatic* header_ = nullptr;
};

}  // namespace lumivane
