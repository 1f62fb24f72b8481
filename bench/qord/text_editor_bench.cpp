// The text editor over 200,000 generated lines (fixed seed, Japanese and ASCII, one long
// line): the time from DoModal to the first paint, the end of the text with its repaint, a
// find next that runs through the whole text to its only match at the end, a plain and a
// regular-expression find, OK reading the lines back, and the peak memory.
// Run on a display: xvfb-run -a text_editor_bench
#include <wx/app.h>

#include <random>
#include <string>
#include <vector>

#include "bench/qord/viewer_bench.h"
#include "libQord/text_editor.h"
#include "libQord/text_editor_toolbar.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_values.h"

namespace {

using qord::bench::Clock;
using qord::bench::MillisecondsSince;
using qord::bench::PaintNow;
using qord::bench::Report;

constexpr int kLines = 200000;

std::vector<std::wstring> MakeLines() {
  std::mt19937 random(20261217);
  std::vector<std::wstring> lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines - 1; ++i) {
    if (i == kLines / 2) {
      lines.push_back(std::wstring(20000, L'='));
      continue;
    }
    lines.push_back(L"P[" + std::to_wstring(i) + L"] = " + std::to_wstring(random() % 1000) +
                    L".500, " + std::to_wstring(random() % 1000) + L".250 ; 溶接点 " +
                    std::to_wstring(random() % 100));
  }
  lines.push_back(L"END_OF_PROGRAM");
  return lines;
}

void Command(wxDialog* dialog, int id) {
  wxCommandEvent click(wxEVT_TOOL, id);
  dialog->GetEventHandler()->ProcessEvent(click);
}

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }

  int OnRun() override {
    // The font size and face stay in memory, out of the user's profile.
    qorm::platform::MemoryProfile profile;
    qorm::platform::SetApplicationProfile(&profile);
    auto start = Clock::now();
    const std::vector<std::wstring> lines = MakeLines();
    Report("generating 200,000 lines", MillisecondsSince(start), "ms");
    qord::CTextEditor editor;
    editor.SetSavePlacement(false);
    editor.SetText(lines);
    std::vector<std::wstring> back;
    const Clock::time_point opened = Clock::now();
    const auto measure = [&] {
      wxDialog* dialog = &editor;
      PaintNow(dialog);
      Report("open to first paint", MillisecondsSince(opened), "ms");
      auto* text = static_cast<qorm::mfc::CxRichEditCtrl*>(
          dialog->FindWindow(qord::CTextEditor::kTextItem));
      auto at = Clock::now();
      Command(dialog, qord::kEditBottomCommand);
      PaintNow(dialog);
      Report("end of the text with repaint", MillisecondsSince(at), "ms");
      Command(dialog, qord::kEditTopCommand);
      for (const bool regex : {false, true}) {
        qorm::mfc::FINDTEXTEXW find;
        find.chrg = {0, text->GetTextLengthChars()};
        find.lpstrText = regex ? L"END_OF_[A-Z]+$" : L"END_OF_PROGRAM";
        at = Clock::now();
        const long found = text->FindText(qorm::mfc::FR_DOWN, regex, find);
        Report(regex ? "regex find to the last line" : "plain find to the last line",
               MillisecondsSince(at), found > 0 ? "ms" : "ms (not found!)");
      }
      at = Clock::now();
      Command(dialog, qord::kEditFontLargeCommand);
      PaintNow(dialog);
      Report("font one point larger with repaint", MillisecondsSince(at), "ms");
      at = Clock::now();
      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
      ok.SetEventObject(dialog->FindWindow(wxID_OK));
      dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
      Report("OK reading 200,000 lines back", MillisecondsSince(at), "ms");
    };
    qord::bench::RunMeasured(editor, measure);
    editor.GetText(back);
    Report("lines back unchanged", back == lines ? 1 : 0, "");
    qorm::platform::SetApplicationProfile(nullptr);
    return 0;
  }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  return qord::bench::Main(argc, argv);
}
