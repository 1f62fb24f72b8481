// Timed driver: the editor's own open and save of a generated robot program of 1M lines and
// about 100 MB in CP932, through its document manager, main frame, document and view.
//
//   editor_open_save_bench [FOLDER]       (needs an X display: xvfb-run -a ...)
//
// The program file is generated once into FOLDER (default: a temporary folder, removed at
// the end; a kept FOLDER is reused when its file is complete). Each operation runs in a
// fresh process (this program started again with "--one <op> <file>"), so its peak memory is
// its own. Peak is the resident high-water mark during the operation, "added" what it added
// to what the process held just before it (for the save: with the document open).
//
//   open   from the open call (detection, reading, decoding, the text set into the control)
//          to the first paint of the text control
//   save   the save of the opened document after one edit: the check for characters the
//          code page lacks, CP932 encoding with CR LF, a temporary file renamed over the file

#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "TorvekRobotEditor/core/settings.h"
#include "TorvekRobotEditor/ui/editor_doc.h"
#include "TorvekRobotEditor/ui/editor_doc_manager.h"
#include "TorvekRobotEditor/ui/editor_view.h"
#include "TorvekRobotEditor/ui/main_frame.h"
#include "bench/support/fresh_process.h"
#include "bench/support/peak_memory.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/format.h"

namespace {

using Clock = std::chrono::steady_clock;
using qorm::bench::ProcStatusKb;
using qorm::bench::ResetPeak;

constexpr int kLines = 1000000;

// Line n of a FANUC-like program of about 100 CP932 bytes on average: motion lines with Japanese
// comments, every tenth a register line.
std::wstring ProgramLine(int n) {
  if (n % 10 == 0) return qorm::string::FormatText(L"%6d:  R[%d:待機位置]=R[%d]+1    ;", n, n % 200, n % 100);
  const double x = (n * 7919 % 2000000) / 1000.0 - 1000.0;
  return qorm::string::FormatText(
      L"%6d:L P[%d:溶接点] 2000mm/sec CNT100 ACC80 Offset,PR[%d] Tool_Offset,PR[9] Skip,LBL[10] ; X%.3f 溶接", n,
      n % 5000, n % 50, x);
}

// Writes the program (kLines lines, CR LF) unless a complete one is there; its size.
std::uintmax_t Generate(const std::filesystem::path& file) {
  std::error_code error;
  const auto marker = std::filesystem::path(file).concat(".done");
  if (std::filesystem::exists(marker, error)) return std::filesystem::file_size(file, error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  std::string block;
  for (int n = 1; n <= kLines; ++n) {
    block += qorm::string::WideToAnsi(ProgramLine(n));
    block += "\r\n";
    if (block.size() > (1u << 20)) {
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
      block.clear();
    }
  }
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
  out.close();
  std::ofstream(marker) << "ok";
  return std::filesystem::file_size(file, error);
}

// Runs events until `done` or `limit` passed; false on the time-out.
template <class Done>
bool RunEventsUntil(Done done, std::chrono::seconds limit) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > end) return false;
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
  }
  return true;
}

int RunOne(const std::string& op, const std::filesystem::path& file, int argc, char** argv) {
  wxApp::SetInstance(new wxApp);
  wxInitializer init(argc, argv);
  if (!init.IsOk()) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  robot_editor::Settings() = {};
  auto* manager = new robot_editor::CEditorDocManager;
  auto* frame = new robot_editor::CMainFrame(manager, 0);
  wxTheApp->SetTopWindow(frame);
  frame->Show();
  RunEventsUntil([] { return false; }, std::chrono::seconds(1));

  long before = ProcStatusKb("VmRSS:");
  ResetPeak();
  bool painted = false;
  auto t0 = Clock::now();
  auto t1 = t0;
  std::string result;
  wxDocument* doc = manager->OpenDocumentFile(wxString(file.native()));
  auto* view = doc ? dynamic_cast<CTorvekRobotEditorView*>(doc->GetFirstView()) : nullptr;
  if (view == nullptr) {
    std::fprintf(stderr, "cannot open %s\n", file.c_str());
    return 1;
  }
  auto* ctrl = view->GetRichEditCtrl();
  ctrl->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    if (!painted) t1 = Clock::now();
    painted = true;
    event.Skip();
  });
  ctrl->Refresh();
  if (!RunEventsUntil([&] { return painted; }, std::chrono::seconds(300))) {
    std::fprintf(stderr, "no paint\n");
    return 1;
  }
  if (op == "open") {
    result = std::to_string(ctrl->GetLineCount()) + " lines, " +
             std::to_string(ctrl->GetTextLengthChars()) + " characters";
  } else if (op == "save") {
    ctrl->InsertText(0, "!");
    before = ProcStatusKb("VmRSS:");
    ResetPeak();
    t0 = Clock::now();
    const bool saved = doc->Save();
    t1 = Clock::now();
    std::error_code error;
    result = std::string(saved ? "saved " : "NOT saved ") +
             std::to_string(std::filesystem::file_size(file, error) / 1000000) + " MB";
  } else {
    std::fprintf(stderr, "unknown operation %s\n", op.c_str());
    return 1;
  }
  const std::chrono::duration<double> seconds = t1 - t0;
  const long peak = ProcStatusKb("VmHWM:");
  std::printf("%-6s %8.3f s  peak %6ld MB  added %6ld MB  %s\n", op.c_str(), seconds.count(),
              peak / 1024, (peak - before) / 1024, result.c_str());
  std::fflush(stdout);
  doc->Modify(false);
  manager->CloseDocuments(true);
  frame->Destroy();
  RunEventsUntil([] { return false; }, std::chrono::seconds(1));
  delete manager;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The editor's windows run on X11, as the program does.
  if (std::getenv("GDK_BACKEND") == nullptr) ::setenv("GDK_BACKEND", "x11", 1);
  if (argc >= 4 && std::strcmp(argv[1], "--one") == 0) {
    int wxArgc = 1;
    return RunOne(argv[2], argv[3], wxArgc, argv);
  }
  const bool keep = argc >= 2;
  std::filesystem::path folder;
  if (keep) {
    folder = argv[1];
    std::filesystem::create_directories(folder);
  } else {
    std::string pattern = (std::filesystem::temp_directory_path() / "editor-open-save.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    folder = pattern;
  }
  const std::filesystem::path file = folder / "big_cp932.ls";
  const auto t0 = Clock::now();
  const std::uintmax_t size = Generate(file);
  const std::chrono::duration<double> made = Clock::now() - t0;
  std::printf("input: %s, %d lines, %.1f MB CP932 with CR LF (made in %.1f s)\n", file.c_str(),
              kLines, static_cast<double>(size) / 1e6, made.count());
  std::fflush(stdout);
  const int failures = qorm::bench::RunEachInFreshProcess({"open", "save"}, {file.string()});
  // The save changed the file: a kept folder makes it anew next time.
  std::error_code error;
  std::filesystem::remove(std::filesystem::path(file).concat(".done"), error);
  if (!keep) std::filesystem::remove_all(folder, error);
  return failures == 0 ? 0 : 1;
}
