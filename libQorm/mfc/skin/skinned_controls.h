// Check boxes, radio buttons, group boxes and combo boxes that follow the dark skin.
#pragma once

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>

#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/mfc/skin/theme.h"

namespace qorm::mfc {

// GTK draws these controls itself; under the dark skin (parent skinned, theme 3) they take
// the dark table's colours when created, and otherwise behave as the wx controls do.
template <class Control>
class SkinnedLabelControl : public Control {
 public:
  SkinnedLabelControl(wxWindow* parent, wxWindowID id, const wxString& label,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = 0)
      : Control(parent, id, label, pos, size, style), skinned_(ApplyDarkSkinIfSkinned(this)) {}
  bool IsSkinned() const { return skinned_; }

 private:
  bool skinned_;
};

class CxCheckBox : public SkinnedLabelControl<wxCheckBox> {
 public:
  using SkinnedLabelControl::SkinnedLabelControl;
};

class CxRadioButton : public SkinnedLabelControl<wxRadioButton> {
 public:
  using SkinnedLabelControl::SkinnedLabelControl;
};

// A group box. The controls of its group are best made its children (wxStaticBoxSizer's
// box); EnableGroup of the dialog also finds controls that merely lie inside it.
class CxGroupBox : public SkinnedLabelControl<wxStaticBox> {
 public:
  using SkinnedLabelControl::SkinnedLabelControl;
};

// A combo box with its own colours. A drop-down list (wxCB_READONLY) outside the dark skin
// has a light grey (225, 225, 225) background; under the dark skin the text is colour 321
// and the colours are SetColors(322, 322, 323, 324).
class CxComboBox : public wxComboBox {
 public:
  CxComboBox(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             const wxArrayString& choices = wxArrayString(), long style = 0);

  // Sets the background, frame, hover frame and button colours and switches the custom
  // colours on. GTK draws frame and button itself, so those two are kept for owners only.
  void SetColors(ColorRef background, ColorRef frame, ColorRef hover_frame, ColorRef button);

  bool HasCustomColors() const { return custom_colors_; }
  ColorRef GetBackgroundColor() const { return background_; }
  ColorRef GetFrameColor() const { return frame_; }
  ColorRef GetHoverFrameColor() const { return hover_frame_; }
  ColorRef GetButtonColor() const { return button_; }

 private:
  bool custom_colors_ = false;
  ColorRef background_ = 0;
  ColorRef frame_ = 0;
  ColorRef hover_frame_ = 0;
  ColorRef button_ = 0;
};

}  // namespace qorm::mfc
