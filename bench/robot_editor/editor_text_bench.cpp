// Timed driver: the editor's regular-expression find, replace all through the text control
// and setting a big decoded text into the control, over generated KUKA-like programs.
//
//   editor_text_bench            (needs an X display: xvfb-run -a editor_text_bench)
//
// Each operation runs in a fresh process (this program started again with "--one <op>"), so
// its peak memory is its own: the input is prepared first, then the peak is reset and the
// operation timed once. Peak is the resident high-water mark during the operation, "over
// input" what it added to what was resident before.
//
//   find_core_1m, find_core_20m   find next from the top to the last line ("^\s*END\b"),
//                                 over 1M / 20M generated lines fetched one by one
//   find_control_1m               the same through the control's FindText (1M lines)
//   replace_all_plain, _regex     replace all of 100,000 matches through the control
//   set_text_100mb                a 100 MB CP932 program decoded to UTF-8, set into the control

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "TorvekRobotEditor/core/find_replace.h"
#include "TorvekRobotEditor/ui/rich_edit_replace_text.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "libQorm/string/code_page.h"
#include "bench/support/fresh_process.h"
#include "bench/support/peak_memory.h"
#include "libQorm/string/format.h"
#include "libQorm/string/line_search.h"

namespace {

using qorm::bench::ProcStatusKb;
using qorm::bench::ResetPeak;

constexpr wchar_t kEndPattern[] = L"^\\s*END\\b";

// Line n of a KUKA-like program: every tenth line "PTP HOME", the others LIN moves with
// Japanese comments, about 100 CP932 bytes each; the last line "END".
std::wstring ProgramLine(int n, int count) {
  if (n == count - 1) return L"END";
  if (n % 10 == 0) return L"  PTP HOME Vel=100 % DEFAULT ; \u5F85\u6A5F\u4F4D\u7F6E";
  const double x = (n * 7919 % 2000000) / 1000.0 - 1000.0;
  const double y = (n * 104729 % 2000000) / 1000.0 - 1000.0;
  return qorm::string::FormatText(
      L"  LIN {X %.3f,Y %.3f,Z %.3f,A 12.5,B -3.25,C 178.75} C_DIS ; \u6EB6\u63A5 %d", x, y,
      (n % 1500) / 1.5, n);
}

// The lines of a program, made when fetched (20M lines would not fit as text in memory).
class GeneratedLines : public qorm::string::LineSource {
 public:
  explicit GeneratedLines(int count) : count_(count) {
    for (int i = 0; i < 1000; ++i) cycle_.push_back(ProgramLine(i + 1, count + 2));
  }
  int LineCount() const override { return count_; }
  std::wstring LineText(int line) const override {
    return line == count_ - 1 ? L"END" : cycle_[static_cast<std::size_t>(line % 1000)];
  }

 private:
  int count_;
  std::vector<std::wstring> cycle_;
};

// The program as UTF-8 text with "\n" line ends, as the decoder hands it to the control.
std::string ProgramUtf8(int count) {
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * 100);
  for (int n = 0; n < count; ++n) {
    text += qorm::string::WideToUtf8(ProgramLine(n, count));
    if (n + 1 < count) text += '\n';
  }
  return text;
}

// A program of 100 MB in CP932 with CR LF, decoded to UTF-8 chunk by chunk, so no wide copy
// of the whole text is ever held.
std::string DecodedCp932() {
  std::string cp932;
  int n = 0;
  for (; cp932.size() < 100000000; ++n) {
    cp932 += qorm::string::WideToAnsi(ProgramLine(n, -1));
    cp932 += "\r\n";
  }
  cp932 += "END";
  std::printf("CP932 input: %.1f MB, %d lines\n", static_cast<double>(cp932.size()) / 1e6,
              n + 1);
  std::string utf8;
  utf8.reserve(cp932.size() + cp932.size() / 8);
  constexpr std::size_t kChunk = 1 << 20;
  for (std::size_t at = 0; at < cp932.size();) {
    std::size_t end = std::min(cp932.size(), at + kChunk);
    while (end < cp932.size() && cp932[end - 1] != '\n') ++end;  // whole lines only
    std::wstring wide = qorm::string::AnsiToWide(std::string_view(cp932).substr(at, end - at));
    std::erase(wide, L'\r');
    utf8 += qorm::string::WideToUtf8(wide);
    at = end;
  }
  return utf8;
}

int RunOne(const std::string& op, int argc, char** argv) {
  wxApp::SetInstance(new wxApp);
  wxInitializer init(argc, argv);
  if (!init.IsOk()) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
  auto* ctrl = new qorm::mfc::CxRichEditCtrl(frame, wxID_ANY);
  robot_editor::RichEditReplaceText text(*ctrl);

  const int lines = op == "find_core_20m" ? 20000000 : 1000000;
  std::unique_ptr<GeneratedLines> generated;
  std::string utf8;
  if (op.starts_with("find_core")) generated = std::make_unique<GeneratedLines>(lines);
  if (op == "find_control_1m" || op.starts_with("replace_all")) ctrl->SetTextUtf8(ProgramUtf8(lines));
  if (op == "set_text_100mb") utf8 = DecodedCp932();

  const long before = ProcStatusKb("VmRSS:");
  ResetPeak();
  std::string result;
  const auto t0 = std::chrono::steady_clock::now();
  if (generated) {
    const auto m = qorm::string::RegexFindInLines(*generated, kEndPattern, {0, 0, -1, -1, true},
                                                  false);
    result = "found line " + std::to_string(m.line);
  } else if (op == "find_control_1m") {
    qorm::mfc::FINDTEXTEXW find{{0, -1}, kEndPattern, {}};
    const long at = ctrl->FindText(qorm::mfc::FR_DOWN, true, find);
    result = "found at char " + std::to_string(at) + " line " +
             std::to_string(ctrl->LineFromChar(at));
  } else if (op == "replace_all_plain") {
    result = std::to_string(robot_editor::ReplaceAll(text, {L"HOME", L"HOME2"})) + " replaced";
  } else if (op == "replace_all_regex") {
    result = std::to_string(robot_editor::ReplaceAll(
                 text, {L"PTP (HOME)", L"PTP $1_2", false, false, true})) +
             " replaced";
  } else if (op == "set_text_100mb") {
    ctrl->SetTextUtf8(utf8);
    result = std::to_string(ctrl->GetTextLengthChars()) + " characters, " +
             std::to_string(ctrl->GetLineCount()) + " lines, input " +
             std::to_string(utf8.size() / 1000000) + " MB UTF-8";
  } else {
    std::fprintf(stderr, "unknown operation %s\n", op.c_str());
    return 1;
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - t0;
  const long peak = ProcStatusKb("VmHWM:");
  std::printf("%-18s %8.3f s  peak %6ld MB  over input %6ld MB  %s\n", op.c_str(),
              seconds.count(), peak / 1024, (peak - before) / 1024, result.c_str());
  std::fflush(stdout);
  frame->Destroy();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--one") == 0) return RunOne(argv[2], argc, argv);
  const char* ops[] = {"find_core_1m",      "find_core_20m",     "find_control_1m",
                       "replace_all_plain", "replace_all_regex", "set_text_100mb"};
  const int failures = qorm::bench::RunEachInFreshProcess({std::begin(ops), std::end(ops)});
  return failures == 0 ? 0 : 1;
}
