// The common part of the solid creation dialogs and the object scaling dialog: the layout made
// from the dialog's fields, its stored values shown and read back, OK through the value checks
// and the simple dialogs' button "詳細...".
#pragma once

#include <string>

#include "Lumivane/doc/commands/solid_dialog_values.h"
#include "Lumivane/ui/dialogs/base_dialog.h"

namespace lumivane {

// One of the nine dialogs over its class's stored record. It is made when first shown: the
// header picture (none for the scaling dialog), bold headings 1102, 1103 (and 1104), the
// expression fields with three decimals, the shape and base-point radio groups, the name
// field of the extended dialogs, and "詳細..." in the simple ones; the focus starts on the
// first size field.
class CModelCreateDialog : public baseDialog {
 public:
  // Shows the stored values and runs the dialog: wxID_OK when the values passed their ranges
  // and checks (they are then stored), wxID_CANCEL otherwise (values read by a refused OK stay
  // stored). Also wxID_CANCEL when the window cannot be made.
  int DoModal();

  SolidDialog Which() const { return which_; }

 protected:
  CModelCreateDialog(SolidDialog which, wxWindow* parent);

  // The stored record's numeric field of control `id`; null when the record has none.
  virtual double* Field(int id) = 0;
  // The record's name, shape index and base-point index; null when the dialog has none.
  virtual std::wstring* Name() { return nullptr; }
  virtual int* Shape() { return nullptr; }
  virtual int* BasePoint() { return nullptr; }
  // The name field shows this while the stored name is empty.
  virtual std::wstring DefaultName() const { return {}; }
  // The simple dialogs' "詳細..." (control kDetailsItem): its handler.
  virtual bool HasDetailsButton() const { return false; }
  virtual void OnDetails() {}

  // Reads the controls into the stored record (name, radio groups, then the numeric fields in
  // their order, each ranged one through the range check), then runs the record's OK checks;
  // a refusal beeps when the check says so and focuses the field it names.
  void OnOK() override;

 private:
  bool Build();
  void ShowValues();

  SolidDialog which_;
};

// A dialog over a stored record of type `Values` (BoxValues ... ScalingValues).
template <class Values>
class CModelCreateDialogOver : public CModelCreateDialog {
 protected:
  CModelCreateDialogOver(SolidDialog which, Values& values, wxWindow* parent)
      : CModelCreateDialog(which, parent), values_(values) {}

  double* Field(int id) override { return values_.Field(id); }
  std::wstring* Name() override {
    if constexpr (requires { values_.name; }) {
      return HasName(Which()) ? &values_.name : nullptr;
    }
    return nullptr;
  }
  int* Shape() override {
    if constexpr (requires { values_.shape; }) {
      return ShapeChoices(Which()).empty() ? nullptr : &values_.shape;
    }
    return nullptr;
  }
  int* BasePoint() override {
    if constexpr (requires { values_.base; }) return &values_.base;
    return nullptr;
  }

  Values& values_;
};

// A simple dialog: "詳細..." sets the details flag and cancels, so that the command opens the
// extended dialog.
template <class Values>
class CModelCreateSimpleDialog : public CModelCreateDialogOver<Values> {
 public:
  // The details flag of this dialog (0 when constructed).
  SimpleDialogState state;

 protected:
  CModelCreateSimpleDialog(SolidDialog which, Values& values, wxWindow* parent)
      : CModelCreateDialogOver<Values>(which, values, parent) {}

  bool HasDetailsButton() const override { return true; }
  void OnDetails() override {
    state.PressDetails();
    this->OnCancel();
  }
};

}  // namespace lumivane
