// The log viewer over a million generated entries (fixed seed): SetLog, the time from opening
// to the first paint, End and Home and page scrolls each with its repaint, the text-callback
// calls, the peak memory, and saving the million lines through the viewer's save button.
// Run on a display: xvfb-run -a log_viewer_bench [folder for the saved file]
#include <wx/app.h>
#include <wx/listctrl.h>

#include <filesystem>
#include <random>
#include <string>

#include "bench/qord/viewer_bench.h"
#include "libQord/log_format.h"
#include "libQord/log_message_dialog.h"
#include "libQorm/mfc/controls/list_ctrl.h"

namespace {

using qord::bench::Clock;
using qord::bench::MillisecondsSince;
using qord::bench::PaintNow;
using qord::bench::Report;

constexpr int kEntries = 1000000;
constexpr int kPages = 100;

qorm::util::CLog MakeLog() {
  std::mt19937 random(20261217);
  qorm::util::CLog log;
  log.entries.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) {
    qorm::util::LogEntry entry;
    entry.kind = 10001 + static_cast<int>(random() % 7);
    entry.message = L"工具 T" + std::to_wstring(random() % 100) + L" の経路 " +
                    std::to_wstring(i) + L" を処理しました";
    entry.time = {2021, 3, 5, 5, static_cast<std::uint16_t>(i / 3600000 % 24),
                  static_cast<std::uint16_t>(i / 60000 % 60),
                  static_cast<std::uint16_t>(i / 1000 % 60), static_cast<std::uint16_t>(i % 1000)};
    log.entries.push_back(entry);
  }
  return log;
}

// The viewer saving into a fixed file instead of asking.
class SavingViewer : public qord::CLogMessageDialog {
 public:
  explicit SavingViewer(std::filesystem::path file) : file_(std::move(file)) {}

 protected:
  bool ChooseLogFile(std::filesystem::path& file) override {
    file = file_;
    return true;
  }

 private:
  std::filesystem::path file_;
};

class BenchApp : public wxApp {
 public:
  // The folder argument is ours, not an option of the toolkit's.
  bool OnInit() override { return true; }

  int OnRun() override {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1].ToStdString()) : std::filesystem::temp_directory_path();
    auto start = Clock::now();
    const qorm::util::CLog log = MakeLog();
    Report("generating 1,000,000 entries", MillisecondsSince(start), "ms");
    SavingViewer viewer(folder / "log_viewer_bench.txt");
    viewer.SetSavePlacement(false);
    viewer.EnableSaveLog(TRUE);
    start = Clock::now();
    viewer.SetLog(log);
    Report("SetLog of 1,000,000 entries", MillisecondsSince(start), "ms");
    long calls = 0;
    const Clock::time_point opened = Clock::now();
    const auto measure = [&] {
      wxDialog* dialog = &viewer;
      PaintNow(dialog);
      Report("open to first paint", MillisecondsSince(opened), "ms");
      auto* list = static_cast<qorm::mfc::CxListCtrl*>(dialog->FindWindow(1002));
      const int columns[] = {qord::kLogColumnNumber, qord::kLogColumnSeverity,
                             qord::kLogColumnMessage};
      list->SetTextCallback([&](int row, std::intptr_t, int column) {
        ++calls;
        return qord::LogCellText(columns[column], log.entries[static_cast<size_t>(row)], row);
      });
      const auto timed = [&](const char* what, long row) {
        const auto at = Clock::now();
        list->EnsureVisible(row);
        PaintNow(dialog);
        Report(what, MillisecondsSince(at), "ms");
      };
      timed("Home with repaint", 0);
      timed("End with repaint", kEntries - 1);
      timed("Home with repaint", 0);
      Report("page down with repaint, mean of 100", qord::bench::PageDownMean(list, dialog, kPages),
             "ms");
      Report("text-callback calls", static_cast<double>(calls), "");
      const auto at = Clock::now();
      wxCommandEvent save(wxEVT_BUTTON, qord::CLogMessageDialog::kSaveItem);
      save.SetEventObject(dialog->FindWindow(qord::CLogMessageDialog::kSaveItem));
      dialog->GetEventHandler()->ProcessEvent(save);
      Report("saving 1,000,000 lines", MillisecondsSince(at), "ms");
      Report("saved file", static_cast<double>(std::filesystem::file_size(folder / "log_viewer_bench.txt")) / (1 << 20), "MiB");
      std::filesystem::remove(folder / "log_viewer_bench.txt");
      dialog->EndModal(wxID_OK);
    };
    qord::bench::RunMeasured(viewer, measure);
    return 0;
  }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  return qord::bench::Main(argc, argv);
}
