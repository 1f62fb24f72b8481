// The optimise dialog and its result on a virtual display: the arc group follows its check
// box, the caution keeps the dialog open unless answered Yes, "初期化" and Cancel are stored,
// the result shows two bars; screenshots in the light and the dark skin.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "Lumivane/scene/path_object.h"
#include "Lumivane/ui/dialogs/chart_ctrl.h"
#include "Lumivane/ui/dialogs/path_point_optimize_dialog.h"
#include "Lumivane/ui/dialogs/path_point_optimize_result_dialog.h"
#include "Lumivane/ui/wait_window_progress.h"
#include "libQorm/mfc/controls/static.h"
#include "libQorm/mfc/skin/theme.h"
#include "tests/qorm_mfc/picture_checks.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane {
namespace {

using D = CPathPointOptimizeDialog;

class OptimiseDialogsUi : public qorm::test::ProfileUiTest {};

void ClickArcFilter(wxDialog* dialog, bool on) {
  auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(D::kEnableArcId));
  ASSERT_NE(box, nullptr);
  box->SetValue(on);
  qorm::test::SendCommand(box, wxEVT_CHECKBOX, on ? 1 : 0);
}

bool ArcGroupEnabled(wxDialog* dialog) {
  const bool fields = dialog->FindWindow(D::kToleranceArcId)->IsEnabled();
  EXPECT_EQ(dialog->FindWindow(D::kToleranceArcIJKId)->IsEnabled(), fields);
  EXPECT_EQ(dialog->FindWindow(D::kArcBreak90Id)->IsEnabled(), fields);
  EXPECT_EQ(dialog->FindWindow(D::kEnable3DArcId)->IsEnabled(), fields);
  EXPECT_TRUE(dialog->FindWindow(D::kEnableArcId)->IsEnabled());
  return fields;
}

std::wstring Text(wxDialog* dialog, int id) {
  return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id))->GetValue().ToStdWstring();
}

TEST_F(OptimiseDialogsUi, ArcGroupFollowsItsBoxAndOnlyYesToTheCautionCloses) {
  struct Round {
    int theme;
    const char* off;
    const char* on;
  };
  for (const Round& r :
       {Round{2, "lumivane_optimise_settings.png", "lumivane_optimise_settings_arc.png"},
        Round{3, "lumivane_optimise_settings_dark.png",
              "lumivane_optimise_settings_arc_dark.png"}}) {
    SCOPED_TRACE(r.theme);
    qorm::mfc::SetColorTheme(r.theme);
    profile_.WriteInt(L"DialogData", L"Dialog:341:EnableArc", 0);
    profile_.WriteInt(L"DialogData", L"Dialog:341:ArcBreak", 0);
    D dialog(nullptr);
    std::vector<bool> answers = {false, true};
    int asked = 0;
    dialog.askArcCaution = [&] { return answers[asked++]; };
    bool stayedOpen = false;
    qorm::test::WhenModalShown([&](wxDialog* shown) {
      EXPECT_EQ(Text(shown, D::kToleranceXYZId), L"0.04");
      EXPECT_EQ(Text(shown, D::kToleranceIJKId), L"10");
      EXPECT_TRUE(dynamic_cast<wxRadioButton*>(shown->FindWindow(D::kArcBreakNoneId))->GetValue());
      EXPECT_FALSE(ArcGroupEnabled(shown));
      qorm::test::PumpUntilShown(shown);
      qorm::test::SaveScreenshot(shown, qorm::test::ShotDir() / r.off);
      ClickArcFilter(shown, true);
      EXPECT_TRUE(ArcGroupEnabled(shown));
      dynamic_cast<wxRadioButton*>(shown->FindWindow(D::kArcBreak90Id))->SetValue(true);
      qorm::test::PumpUntilShown(shown);
      qorm::test::SaveScreenshot(shown, qorm::test::ShotDir() / r.on);
      qorm::test::SendCommand(shown->FindWindow(wxID_OK), wxEVT_BUTTON);  // answered No
      stayedOpen = shown->IsModal();
      qorm::test::SendCommand(shown->FindWindow(wxID_OK), wxEVT_BUTTON);  // answered Yes
    });
    EXPECT_EQ(dialog.DoModal(), wxID_OK);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(dialog.GetTitle(), L"パスポイント最適化");
    EXPECT_EQ(Data(L"Dialog:341:EnableArc"), L"1");
    EXPECT_EQ(Data(L"Dialog:341:ArcBreak"), L"2");
  }
}

// On the dark skin a disabled arc field sinks into a darker well than an enabled field, its
// text still reading at 4.5:1 or more; with the filter on it looks like the other fields.
TEST_F(OptimiseDialogsUi, DarkSkinDisabledArcFieldsLookUnlikeEnabledOnes) {
  qorm::mfc::SetColorTheme(3);
  profile_.WriteInt(L"DialogData", L"Dialog:341:EnableArc", 0);
  D dialog(nullptr);
  dialog.askArcCaution = [] { return true; };
  qorm::test::WhenModalShown([](wxDialog* shown) {
    // The area of field `id` in a picture of the dialog.
    const auto area = [shown](int id) {
      wxWindow* field = shown->FindWindow(id);
      const wxRect r = field->GetScreenRect();
      const wxPoint at = r.GetPosition() - shown->GetScreenRect().GetPosition();
      return wxRect(at.x + 2, at.y + 2, r.width - 4, r.height - 4);
    };
    // The picture of the two fields; the toolkit redraws a field whose state changed, with a
    // short transition, so a case waits until the picture shows what it waits for.
    const auto measure = [&](const char* name) {
      const auto file = qorm::test::ShotDir() / name;
      qorm::test::SaveScreenshot(shown, file);
      wxImage shot(file.string(), wxBITMAP_TYPE_PNG);
      return std::make_pair(qorm::test::MeasureContrast(shot, area(D::kToleranceXYZId)),
                            qorm::test::MeasureContrast(shot, area(D::kToleranceArcId)));
    };
    const auto shade = [](const wxColour& c) { return c.Red() + c.Green() + c.Blue(); };
    ASSERT_FALSE(shown->FindWindow(D::kToleranceArcId)->IsEnabled());
    std::pair<qorm::test::AreaContrast, qorm::test::AreaContrast> fields;
    qorm::test::PumpUntil([&] {
      fields = measure("lumivane_optimise_disabled_dark.png");
      return shade(fields.first.background) - shade(fields.second.background) > 30;
    });
    const auto& [enabled, disabled] = fields;
    EXPECT_GE(enabled.ratio, 4.5);
    EXPECT_GE(disabled.ratio, 4.5);
    EXPECT_GT(shade(enabled.background) - shade(disabled.background), 30);
    ClickArcFilter(shown, true);
    qorm::test::PumpUntil([&] {
      fields = measure("lumivane_optimise_enabled_dark.png");
      return fields.first.background == fields.second.background;
    });
    EXPECT_EQ(fields.second.background, fields.first.background);
    shown->EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), wxID_CANCEL);
  qorm::mfc::SetColorTheme(0);
}

TEST_F(OptimiseDialogsUi, ArcFieldsClampedWithTheFilterOffAndResetThenCancelStored) {
  {
    D dialog(nullptr);
    qorm::test::WhenModalShown([](wxDialog* shown) {
      ClickArcFilter(shown, true);
      dynamic_cast<wxTextCtrl*>(shown->FindWindow(D::kToleranceArcId))->ChangeValue(L"12000");
      dynamic_cast<wxTextCtrl*>(shown->FindWindow(D::kToleranceArcIJKId))->ChangeValue(L"-5");
      ClickArcFilter(shown, false);
      qorm::test::SendCommand(shown->FindWindow(wxID_OK), wxEVT_BUTTON);
    });
    EXPECT_EQ(dialog.DoModal(), wxID_OK);
    EXPECT_EQ(Data(L"Dialog:341:ToleranceArc"), L"9999.999000");
    EXPECT_EQ(Data(L"Dialog:341:ToleranceArcIJK"), L"0.000000");
    EXPECT_EQ(Data(L"Dialog:341:EnableArc"), L"0");
  }
  // The section title and footer; "初期化" then Cancel stores the defaults.
  profile_.WriteInt(L"DialogData", L"Dialog:341:EnableArc", 1);
  profile_.WriteString(L"DialogData", L"Dialog:341:ToleranceXYZ", L"0.5");
  D dialog(nullptr);
  dialog.sectionMode = 1;
  qorm::test::WhenModalShown([](wxDialog* shown) {
    EXPECT_TRUE(ArcGroupEnabled(shown));
    EXPECT_EQ(Text(shown, D::kToleranceXYZId), L"0.5");
    wxCommandEvent click(qorm::mfc::EVT_STATIC_NOTIFY, D::kResetId);
    click.SetInt(qorm::mfc::kStaticClickNotification);
    shown->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(ArcGroupEnabled(shown));
    EXPECT_EQ(Text(shown, D::kToleranceXYZId), L"0.04");
    shown->EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), wxID_CANCEL);
  EXPECT_EQ(dialog.GetTitle(), L"区間最適化");
  EXPECT_EQ(dialog.FindWindow(D::kFooterId)->GetLabel(), L"選択区間を最適化します");
  EXPECT_EQ(Data(L"Dialog:341:EnableArc"), L"0");
  EXPECT_EQ(Data(L"Dialog:341:ToleranceXYZ"), L"0.040000");
}

// The texts of every label below `window`, one after another.
std::wstring Labels(wxWindow* window) {
  std::wstring out;
  for (wxWindow* child : window->GetChildren()) {
    if (auto* label = dynamic_cast<wxStaticText*>(child)) out += label->GetLabel().ToStdWstring();
    out += Labels(child);
  }
  return out;
}

// Closes the first modal dialog besides `owner` that shows (looked for every 20 ms), keeping
// its texts in `texts`.
void CloseOtherModal(wxDialog* owner, std::wstring& texts) {
  auto* timer = new wxTimer;
  timer->Bind(wxEVT_TIMER, [timer, owner, &texts](wxTimerEvent&) {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (dialog == nullptr || dialog == owner || !dialog->IsModal()) continue;
      timer->Stop();
      texts = Labels(dialog);
      dialog->EndModal(wxID_OK);
      wxTheApp->CallAfter([timer] { delete timer; });
      return;
    }
  });
  timer->Start(20);
}

// A number out of range and an emptied field (never read as 0) keep the dialog open with the
// field's range and keep the stored values.
TEST_F(OptimiseDialogsUi, AValueOutOfRangeKeepsTheDialogOpenWithTheRangeMessage) {
  struct Case {
    int id;
    const wchar_t* text;
    const wchar_t* range;
  };
  for (const Case& c :
       {Case{D::kToleranceXYZId, L"0", L"0.001から9999.999の範囲で入力して下さい。"},
        Case{D::kToleranceIJKId, L"", L"0から180の範囲で入力して下さい。"}}) {
    SCOPED_TRACE(c.text);
    D dialog(nullptr);
    std::wstring message;
    bool stayedOpen = false;
    qorm::test::WhenModalShown([&](wxDialog* shown) {
      dynamic_cast<wxTextCtrl*>(shown->FindWindow(c.id))->ChangeValue(c.text);
      CloseOtherModal(shown, message);
      qorm::test::SendCommand(shown->FindWindow(wxID_OK), wxEVT_BUTTON);
      stayedOpen = shown->IsModal();
      shown->EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), wxID_CANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_NE(message.find(c.range), std::wstring::npos) << message;
    EXPECT_EQ(dialog.values.toleranceXYZ, 0.04);
    EXPECT_EQ(dialog.values.toleranceIJK, 10.0);
  }
}

TEST_F(OptimiseDialogsUi, ResultShowsTheSentenceAndTwoBars) {
  for (const auto& [theme, shot] : {std::pair{2, "lumivane_optimise_result.png"},
                                    std::pair{3, "lumivane_optimise_result_dark.png"}}) {
    qorm::mfc::SetColorTheme(theme);
    CPathPointOptimizeResultDialog dialog(nullptr);
    dialog.before = 1000;
    dialog.after = 333;
    std::vector<CNSChartCtrl::Bar> bars;
    qorm::test::WhenModalShown([&](wxDialog* shown) {
      qorm::test::PumpUntilShown(shown);
      bars = dialog.chart()->GetBars();
      qorm::test::SaveScreenshot(shown, qorm::test::ShotDir() / shot);
      qorm::test::SendCommand(shown->FindWindow(wxID_OK), wxEVT_BUTTON);
    });
    EXPECT_EQ(dialog.DoModal(), wxID_OK);
    EXPECT_EQ(dialog.GetTitle(), L"最適化結果");
    EXPECT_EQ(dialog.FindWindow(CPathPointOptimizeResultDialog::kTextId)->GetLabel(),
              L"1000 個のパスポイントが 333 個へ 66% 削減されました。");
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].colour, wxColour(255, 255, 0));
    EXPECT_EQ(bars[1].colour, wxColour(255, 0, 255));
    EXPECT_GT(bars[0].rect.height, bars[1].rect.height * 2);
    EXPECT_EQ(bars[0].rect.GetBottom(), bars[1].rect.GetBottom());
  }
  // A count after of 0 draws no second bar.
  CPathPointOptimizeResultDialog dialog(nullptr);
  dialog.before = 10;
  qorm::test::WhenModalShown([](wxDialog* shown) { shown->EndModal(wxID_OK); });
  dialog.DoModal();
  EXPECT_EQ(dialog.chart()->GetBars().size(), 1u);
}

// The wait window over a run: opened at the first text as the current one, a press on its
// Cancel stops the run, closed afterwards; a path too short never opens it.
TEST_F(OptimiseDialogsUi, WaitWindowShowsTheRunAndItsCancelStopsIt) {
  struct CancellingProgress : CWaitWindowProgress {
    using CWaitWindowProgress::CWaitWindowProgress;
    int asked = 0;
    std::wstring text;
    bool current = false;
    void SetText(const std::wstring& t) override {
      CWaitWindowProgress::SetText(t);
      text = t;
      current = qorm::mfc::GetCurrentWaitDialog() == &window();
    }
    bool CancelAsked() override {
      if (++asked == 25000) window().OnCancel();  // as the button does
      return CWaitWindowProgress::CancelAsked();
    }
  };
  PathObject path;
  for (int i = 0; i < 20000; ++i) {
    PathPoint p;
    p.type = PathPoint::kLinear;
    p.feed = 100;
    p.position = {i * 0.5, (i / 7) % 2 * 3.0, 0};
    path.points.push_back(p);
  }
  {
    CancellingProgress progress(nullptr);
    EXPECT_EQ(path.Optimize(OptimizeSettings{}, &progress), 1);
    EXPECT_TRUE(progress.IsOpen());
    EXPECT_TRUE(progress.current);
    EXPECT_EQ(progress.asked, 25000);
    EXPECT_EQ(progress.text, L"パスポイント最適化中...  Phase 2/4 (Pass1)");
  }
  EXPECT_EQ(qorm::mfc::GetCurrentWaitDialog(), nullptr);
  PathObject shortPath;
  shortPath.points.resize(3);
  CWaitWindowProgress unused(nullptr);
  EXPECT_EQ(shortPath.Optimize(OptimizeSettings{}, &unused), 1);
  EXPECT_FALSE(unused.IsOpen());
}

}  // namespace
}  // namespace lumivane
