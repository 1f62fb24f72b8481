// The difference viewer over two generated 100,000-line texts, 1 % of whose lines are
// changed, deleted or inserted (fixed seed): the record made by the test producer, the time
// from opening to the first paint, the block jumps and page scrolls each with its repaint,
// the text-callback calls and the peak memory. Run on a display: xvfb-run -a diff_viewer_bench
#include <wx/app.h>
#include <wx/listctrl.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/qord/viewer_bench.h"
#include "libQord/diff_dialog.h"
#include "libQord/diff_view_rules.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "tests/support/diff_producer.h"

namespace {

using qord::bench::Clock;
using qord::bench::MillisecondsSince;
using qord::bench::PaintNow;
using qord::bench::Report;

// Generates two texts, turns them into one DiffDetail and gives that record to the viewer before
// it is run. The measure step then drives the dialog with synthetic key events and paints after
// each, so a figure covers both handling the key and drawing the result. The viewer receives the
// record by address and the text callbacks refer to it too, so it must stay alive while they are
// in use.
constexpr int kLines = 100000;
constexpr int kJumps = 100;
constexpr int kPages = 100;

// A robot program of `kLines` lines and its revision with 1 % of the lines edited.
void MakeTexts(std::vector<std::wstring>& left, std::vector<std::wstring>& right) {
  std::mt19937 random(20261217);
  for (int i = 0; i < kLines; ++i) {
    left.push_back(std::to_wstring(i + 1) + L":  L P[" + std::to_wstring(random() % 5000) +
                   L"] " + std::to_wstring(100 + random() % 900) + L"mm/sec FINE ;");
  }
  right.reserve(left.size() + kLines / 100);
  for (const std::wstring& line : left) {
    // About one line in a hundred gets past this test, and the second draw picks one of three
    // edits. A deletion drops a line and an insertion adds one, so the two texts end up nearly
    // equal in length.
    if (random() % 100 != 0) {
      right.push_back(line);
      continue;
    }
    switch (random() % 3) {
      case 0:  // changed
        right.push_back(line + L" (changed)");
        break;
      case 1:  // deleted
        break;
      default:  // inserted before it
        right.push_back(L"  WAIT " + std::to_wstring(random() % 100) + L"(sec) ;");
        right.push_back(line);
    }
  }
}

// ProcessEvent runs the handlers before it returns, unlike a queued event, so the caller can paint
// straight afterwards and time the whole effect.
void SendKey(wxDialog* dialog, int key, bool control) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = key;
  event.m_controlDown = control;
  event.SetEventObject(dialog);
  dialog->GetEventHandler()->ProcessEvent(event);
}

class BenchApp : public wxApp {
 public:
  int OnRun() override {
    std::vector<std::wstring> left;
    std::vector<std::wstring> right;
    MakeTexts(left, right);
    qorm::util::DiffDetail detail;
    auto start = Clock::now();
    qorm::test::MakeDiffDetail(left, right, detail);
    Report("record made by the test producer", MillisecondsSince(start), "ms");
    Report("display rows", static_cast<double>(detail.rows.size()), "");
    Report("difference blocks", static_cast<double>(detail.block_starts.size()), "");

    qord::CDiffDialog viewer;
    viewer.SetSavePlacement(false);
    viewer.SetDiffDetail(&detail);
    long calls = 0;
    // Taken before RunMeasured is called, so the first-paint figure includes the work of bringing
    // up the dialog.
    const Clock::time_point opened = Clock::now();
    const auto measure = [&] {
      wxDialog* dialog = &viewer;
      int side = 0;
      for (auto* list : {static_cast<qorm::mfc::CxListCtrl*>(dialog->FindWindow(1002)),
                         static_cast<qorm::mfc::CxListCtrl*>(dialog->FindWindow(1004))}) {
        // The post-increment makes the first list, 1002, the left side and the second, 1004, the
        // right.
        const auto pane = side++ == 0 ? qord::DiffSide::kLeft : qord::DiffSide::kRight;
        // The callback is called after this loop pass has ended, so it holds its own copy of pane.
        // The record and the call counter live in OnRun and are reached by reference.
        list->SetTextCallback([&, pane](int row, std::intptr_t, int column) {
          ++calls;
          return column == 0 ? qord::DiffNumberText(detail, pane, row)
                             : qord::DiffRowText(detail, pane, row);
        });
      }
      PaintNow(dialog);
      Report("open to first paint", MillisecondsSince(opened), "ms");
      const auto timed = [&](const char* what, int key, bool control) {
        const auto at = Clock::now();
        SendKey(dialog, key, control);
        PaintNow(dialog);
        Report(what, MillisecondsSince(at), "ms");
      };
      timed("Ctrl+End with repaint", WXK_END, true);
      timed("Ctrl+Home with repaint", WXK_HOME, true);
      auto at = Clock::now();
      for (int i = 0; i < kJumps; ++i) {
        SendKey(dialog, WXK_DOWN, true);
        PaintNow(dialog);
      }
      Report("Next jump with repaint, mean of 100", MillisecondsSince(at) / kJumps, "ms");
      Report("page down with repaint, mean of 100",
             qord::bench::PageDownMean(static_cast<wxListCtrl*>(dialog->FindWindow(1002)), dialog,
                                       kPages),
             "ms");
      Report("text-callback calls", static_cast<double>(calls), "");
      // Ends the modal dialog from code, as no user is there to close it.
      dialog->EndModal(wxID_CANCEL);
    };
    qord::bench::RunMeasured(viewer, measure);
    return 0;
  }
};

}  // namespace

// This macro form defines no main, so the one below supplies it.
wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  return qord::bench::Main(argc, argv);
}
