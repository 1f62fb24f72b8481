/*
 * Checks a batch run from its argument list to the bytes left on disk. Request turns arguments
 * into a BatchRequest, RunBatchStep opens the files through a host and sends them the chosen
 * command, and FinishBatch then saves, returns the completion message and fills the report.
 * FileHost plays the host over files in a temporary folder, with one function per command id
 * supplied by the test. RunBatchStep has to come first, because FinishBatch takes its outcome and
 * the same host, whose documents hold the changed text.
 */
#include "TorvekRobotEditor/core/batch_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <map>
#include <string>

#include "TorvekRobotEditor/core/editor_switches.h"
#include "TorvekRobotEditor/core/encoding_rules.h"
#include "TorvekRobotEditor/core/write_back.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/text_file.h"
#include "tests/support/temp_dir.h"

using namespace robot_editor;
namespace fs = qorm::filesystem;

namespace {

// Goes through the editor's own command line, so switch parsing and ReadBatchRequest are tested
// together. The list starts with the first switch, without a program name.
BatchRequest Request(const std::vector<std::string>& args) {
  qorm::os::CommandLineInfo commandLine = MakeEditorCommandLine();
  commandLine.ParseArguments(args);
  return ReadBatchRequest(commandLine);
}

// A host over real files: documents read as the editor reads them, commands that change the
// text (or fail), saves through the write-back. It records what a user would have seen.
class FileHost : public BatchHost {
 public:
  // Keeps the bytes and code found at opening beside the text that commands change; Save hands all
  // three to WriteBack.
  struct Doc {
    std::wstring path;
    std::string bytes;
    int code = 0;
    std::wstring text;
  };
  // The returned Document is an index into docs, so entries may be added but not removed or
  // reordered while a handle is in use. A path that is already open gives its old index and keeps
  // its changed text.
  std::optional<Document> Open(const std::wstring& path, std::wstring& reason) override {
    for (std::size_t i = 0; i < docs.size(); ++i) {
      if (docs[i].path == path) return i;
    }
    Doc doc{path, {}, 0, {}};
    // A refused file returns before the push below, so docs.size() counts just the files that were
    // opened.
    if (CheckOpenable(fs::Path(path).ToFsPath(), doc.code, &doc.bytes) != OpenCheck::kOk) {
      reason = L"refused";
      return std::nullopt;
    }
    // The optional is dereferenced unchecked: this relies on CheckOpenable accepting only codes
    // that have a text mode.
    doc.text = fs::DecodeText(
        doc.bytes, *fs::TextModeForEncoding(static_cast<fs::TextEncoding>(doc.code)));
    docs.push_back(std::move(doc));
    return docs.size() - 1;
  }
  // Recorded as "command:name", so a test can see which command the name was meant for.
  void SetPresetName(int command, const std::wstring& name) override {
    presets.push_back(std::to_wstring(command) + L":" + name);
  }
  // The error text is set from the number of commands sent so far, before the handler runs: empty
  // for the first, "ValueError: 2" for the second. A test can thus tell which command's error was
  // kept.
  CommandResult Send(Document document, int command) override {
    sent.push_back(command);
    error = sent.size() == 1 ? L"" : L"ValueError: " + std::to_wstring(sent.size());
    const auto it = commands.find(command);
    // A command without a handler fails like one that returns false. A handler that fails may
    // already have changed the text, and that change stays in the document.
    if (it == commands.end() || !it->second(docs[document].text)) return CommandResult::kFailed;
    return CommandResult::kDone;
  }
  SaveResult Save(Document document) override {
    const Doc& doc = docs[document];
    const SaveResult result =
        SaveResultOf(WriteBack(fs::Path(doc.path).ToFsPath(), doc.bytes, doc.code, doc.text));
    if (result == SaveResult::kSaved) ++saves;
    // As the editor's host does: the cause the writer left.
    saveError = result == SaveResult::kFailed
                    ? WriteFailureReason(fs::Path(doc.path).ToFsPath(), errno)
                    : std::wstring();
    return result;
  }
  std::wstring SaveError() const override { return saveError; }
  std::wstring saveError;

  std::vector<Doc> docs;
  // Handlers by command id; each edits the text in place and returns whether the command
  // succeeded.
  std::map<int, std::function<bool(std::wstring&)>> commands;
  // One entry per command sent, failed ones included; Send and some handlers use its size as a
  // counter.
  std::vector<int> sent;
  std::wstring CommandError() const override { return error; }

  std::vector<std::wstring> presets;
  std::wstring error;
  int saves = 0;
};

// A command that appends a marker line and reports done.
bool AppendMarker(std::wstring& text) {
  text += L"\n! marker";
  return true;
}

class BatchRun : public ::testing::Test {
 protected:
  std::string Path(const char* name) { return (dir_ / name).string(); }
  // Runs the whole step and its end; returns the completion message.
  std::wstring Run(const std::vector<std::string>& args) {
    BatchOutcome outcome = RunBatchStep(Request(args), host_);
    // The report goes to report_ and the completion message is returned, so a test can check them
    // apart.
    return FinishBatch(outcome, host_, report_);
  }

  qorm::test::TempDir dir_;
  FileHost host_;
  std::wstring report_;
};

TEST_F(BatchRun, PresetFilterRunsOnEveryFileSavesBothAndReportsOnce) {
  dir_.Write("a.ls", "M29\r\n");
  dir_.Write("b.ls", "M29\nX");
  host_.commands[ID_TOOL_FILTER_PRESET] = AppendMarker;
  host_.commands[ID_TOOL_REPLACE_PRESET] = AppendMarker;
  const std::wstring message =
      Run({"-GOFILTER", "--GOREPLACE", "-FILTERNAME", "P", "--", Path("a.ls"), Path("b.ls")});
  EXPECT_EQ(message, L"プリセット P を使用してフィルター処理を行いました。");
  // Only the first switch present runs: the filter.
  EXPECT_EQ(host_.sent, (std::vector<int>{ID_TOOL_FILTER_PRESET, ID_TOOL_FILTER_PRESET}));
  EXPECT_EQ(host_.presets.front(), L"32798:P");
  EXPECT_EQ(host_.saves, 2);
  // The appended "\n" reaches the disk as CR LF after the file's own CR LF, which gives the empty
  // line.
  EXPECT_EQ(qorm::test::ReadBytes(dir_ / "a.ls"), "M29\r\n\r\n! marker");
  // The first line keeps its lone LF because it was not touched, while the line break added after
  // X is written as CR LF.
  EXPECT_EQ(qorm::test::ReadBytes(dir_ / "b.ls"), "M29\nX\r\n! marker");
  EXPECT_EQ(report_, L"");
}

// The handler does change the text in memory, so the unchanged bytes on disk show that nothing was
// saved.
TEST_F(BatchRun, DialogModesSendTheirCommandWithoutMessageOrSave) {
  dir_.Write("a.ls", "M29\r\n");
  for (const auto& [sw, id] : {std::pair{"-GOFILTER", ID_TOOL_FILTER_DIALOG},
                               std::pair{"-GOREPLACE", ID_TOOL_REPLACE_DIALOG}}) {
    // A fresh host for each mode; otherwise a.ls would still be open with the first mode's marker
    // and sent would hold two ids.
    host_ = {};
    host_.commands[id] = AppendMarker;
    EXPECT_EQ(Run({sw, Path("a.ls")}), L"");
    EXPECT_EQ(host_.sent, std::vector<int>{id});
    EXPECT_EQ(host_.saves, 0);
    EXPECT_EQ(qorm::test::ReadBytes(dir_ / "a.ls"), "M29\r\n");
  }
}

TEST_F(BatchRun, FailedCommandIsNotSavedAndIsListed) {
  dir_.Write("a.ls", "M29\r\n");
  dir_.Write("b.ls", "M29\r\n");
  host_.commands[ID_TOOL_FANUC_JP2EN] = [&](std::wstring& text) {
    // The marker is added even when the command then fails, so b.ls keeps its bytes only if failed
    // documents are left out of the saving.
    AppendMarker(text);
    return host_.sent.size() == 1;  // the second file fails
  };
  EXPECT_EQ(Run({"--GOFANUCJP2EN", "--", Path("a.ls"), Path("b.ls")}),
            L"FANUC 日本語→英語変換処理を行いました。");
  EXPECT_EQ(qorm::test::ReadBytes(dir_ / "b.ls"), "M29\r\n");
  EXPECT_EQ(report_, std::wstring(kBatchFailedText) + L"\n" + (dir_ / "b.ls").wstring() +
                         L"\n  処理に失敗しました。");
  // The first failed command's own error is kept for one message after the list.
  dir_.Write("c.ls", "M29\r\n");
  // Restarts the count that the handler and the error text use: a.ls succeeds as number 1, b.ls
  // fails as number 2 and c.ls as number 3. The outcome must keep the text of number 2.
  host_.sent.clear();
  BatchOutcome outcome =
      RunBatchStep(Request({"--GOFANUCJP2EN", "--", Path("a.ls"), Path("b.ls"), Path("c.ls")}), host_);
  EXPECT_EQ(outcome.commandError, L"ValueError: 2");

  // Every command failed (here: no handler at all): no completion message, the report only.
  host_ = {};
  EXPECT_EQ(Run({"--GOFANUCEN2JP", "--", Path("a.ls"), Path("b.ls")}), L"");
  EXPECT_EQ(host_.saves, 0);
  EXPECT_EQ(report_, std::wstring(kBatchFailedText) + L"\n" + (dir_ / "a.ls").wstring() +
                         L"\n  処理に失敗しました。\n" + (dir_ / "b.ls").wstring() +
                         L"\n  処理に失敗しました。");
}

TEST_F(BatchRun, RefusedOpenAndRefusedSaveAreListedAndLeaveTheBytes) {
  // The length is given because the text holds zero bytes, at which a plain literal would end.
  const std::string utf16be("\xFE\xFF\0M\0\r\0\n", 8);
  dir_.Write("be.ls", utf16be);
  dir_.Write("sjis.ls", "\x82\xA0\r\n");
  dir_.Write("ok.ls", "M29\r\n");
  // Only sjis.ls holds U+3042, so only its text gains a character that cannot be saved. The
  // command itself succeeds for both opened files, which makes the failure one of saving.
  host_.commands[ID_TOOL_FANUC_EN2JP] = [](std::wstring& text) {
    if (text.find(L'\x3042') != std::wstring::npos) text += L"\U0001F600";  // CP932 lacks it
    return true;
  };
  BatchOutcome outcome =
      RunBatchStep(Request({"--GOFANUCEN2JP", "--", Path("be.ls"), Path("sjis.ls"), Path("ok.ls")}),
                   host_);
  // Collected during the step: the refusal with its reason.
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_EQ(outcome.failures[0].reason, L"refused");
  // The save of sjis.ls fails here, after the step, so the report lists one file more than
  // outcome.failures held above. The completion message still appears because ok.ls went through.
  EXPECT_EQ(FinishBatch(outcome, host_, report_), L"FANUC 英語→日本語変換処理を行いました。");
  EXPECT_EQ(report_, std::wstring(kBatchFailedText) + L"\n" + (dir_ / "be.ls").wstring() +
                         L"\n  refused\n" + (dir_ / "sjis.ls").wstring() + L"\n  " +
                         kUnencodableReason);
  EXPECT_EQ(qorm::test::ReadBytes(dir_ / "be.ls"), utf16be);
  EXPECT_EQ(qorm::test::ReadBytes(dir_ / "sjis.ls"), "\x82\xA0\r\n");
}

TEST_F(BatchRun, ReadOnlyFileIsNotWrittenAndIsListedWithItsReason) {
  const auto readOnly = dir_.Write("ro.ls", "M29\r\n");
  // A rename over a file needs write permission on the folder, not on the file, so mode 0444 has
  // to be noticed by the writer itself.
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  dir_.Write("ok.ls", "M29\r\n");
  host_.commands[ID_TOOL_FANUC_EN2JP] = AppendMarker;
  EXPECT_EQ(Run({"--GOFANUCEN2JP", "--", Path("ro.ls"), Path("ok.ls")}),
            L"FANUC 英語→日本語変換処理を行いました。");
  EXPECT_EQ(host_.saves, 1);
  EXPECT_EQ(qorm::test::ReadBytes(readOnly), "M29\r\n");
  EXPECT_EQ(report_, std::wstring(kBatchFailedText) + L"\n" + readOnly.wstring() +
                         L"\n  読み取り専用のファイルです。");
}

TEST_F(BatchRun, PresetNameBesideAFileOfThatNameIsNeverOpened) {
  // The preset name is the full path of a real file, so taking it for a file to process would open
  // and change it.
  const auto preset = dir_.Write("P", "M29\r\n");
  dir_.Write("a.ls", "M29\r\n");
  host_.commands[ID_TOOL_REPLACE_PRESET] = AppendMarker;
  // The launcher's form: the preset name after "--", then the files.
  EXPECT_EQ(Run(BuildEditorArguments({kSwitchGoReplace, kSwitchReplaceName}, preset.wstring(),
                                     {(dir_ / "a.ls").wstring()})),
            L"プリセット " + preset.wstring() + L" を使用して一括置換処理を行いました。");
  // Two documents here would mean that the preset name had been counted among the files.
  ASSERT_EQ(host_.docs.size(), 1u);
  EXPECT_EQ(host_.docs[0].path, (dir_ / "a.ls").wstring());
  EXPECT_EQ(qorm::test::ReadBytes(preset), "M29\r\n");
}

TEST_F(BatchRun, OnlyRegularFilesOpenAndFtpIsRead) {
  dir_.Write("a.ls", "M29\r\n");
  std::filesystem::create_directory(dir_ / "folder");
  // A link to a regular file counts as one and is opened under the link's own path, not its
  // target's.
  std::filesystem::create_symlink(dir_ / "a.ls", dir_ / "link.ls");
  const BatchRequest request = Request({"-FTP", "--", Path("folder"), Path("missing.ls"),
                                        Path("link.ls"), "-GOFILTER"});
  EXPECT_TRUE(request.ftp);
  EXPECT_EQ(request.command, 0);  // after "--" a switch is a file name
  BatchOutcome outcome = RunBatchStep(request, host_);
  EXPECT_TRUE(outcome.anyOpened);
  // The folder, the missing file and the name "-GOFILTER" are passed over without being listed as
  // failures.
  EXPECT_TRUE(outcome.failures.empty());
  ASSERT_EQ(host_.docs.size(), 1u);
  EXPECT_EQ(host_.docs[0].path, (dir_ / "link.ls").wstring());
  // Command 0 means that no switch chose one: the file is opened and nothing is sent to it.
  EXPECT_TRUE(host_.sent.empty());
}

// When several command switches are present, a fixed order decides. A name switch takes the one
// value after it, and a repeated name switch does not replace the first value.
TEST(BatchRequestRules, FirstSwitchWinsAndFirstValueCounts) {
  const BatchRequest fanuc = Request({"-GOFANUCJP2EN", "-GOFANUCEN2JP", "a.ls"});
  EXPECT_EQ(fanuc.command, ID_TOOL_FANUC_EN2JP);  // by the fixed order, not by position
  const BatchRequest replace =
      Request({"-GOREPLACE", "-REPLACENAME", "R1", "R2", "-REPLACENAME", "R3"});
  EXPECT_EQ(replace.command, ID_TOOL_REPLACE_PRESET);
  EXPECT_EQ(replace.presetName, L"R1");
  // R1 is the preset; the later values stay plain parameters.
  EXPECT_EQ(replace.files, (std::vector<std::wstring>{L"R2", L"R3"}));
  // -FILTERNAME is followed by another switch, so it has no value. Without a preset name the
  // filter falls back to its dialog command, which has no completion message.
  const BatchRequest unnamed = Request({"-GOFILTER", "-FILTERNAME", "-GOREPLACE", "a.ls"});
  EXPECT_EQ(unnamed.command, ID_TOOL_FILTER_DIALOG);
  EXPECT_EQ(unnamed.message, L"");
}

}  // namespace
