// The hand-over to the simulator host over real packages and folders in a temporary tree.
#include "Lumivane/doc/simulator_handover.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Lumivane/doc/ui_sink.h"
#include "Lumivane/doc/viewer_strings.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_values.h"
#include "tests/lumivane_doc/doc_test_util.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_fixture.h"

namespace lumivane {
namespace {

namespace fs = std::filesystem;

// Runs SendToSimulator on a small document and checks its result code, the warnings and dialogs it
// raised, and the tree of the import folder. The Handover fixture points the temporary and shared
// folders into its own directory, hooks recording sinks to the document and only then works out
// the import folder. BuildScene, EarlierHandover and SetRememberedClose set the starting state,
// and each test may swap the save, the long-run wrapper or the folder in context_. HandoverUi
// stands for the user and keeps what was asked, so a test can tell how far a run got before it
// stopped.
constexpr wchar_t kSaveFailed[] = L"KQZファイルの保存に失敗しました。";

// The prompts return nullopt, which the caller sees as a cancel. A document without a path name
// therefore cannot be saved here, and fileDialogs shows whether the save got as far as asking.
struct HandoverUi : UiSink {
  std::vector<std::wstring> warnings;
  int fileDialogs = 0;
  std::vector<std::pair<bool, int>> syncDone;  // (shown, do-not-show-again given)
  bool tick = false;  // the user ticks "次回から表示しない" in a shown dialog
  int closes = 0;

  void Warning(const std::wstring& text) override { warnings.push_back(text); }
  std::optional<int> ChooseFileType(const std::wstring&, const std::wstring&) override {
    return std::nullopt;
  }
  std::optional<qorm::math::Point3> AskNcStartPoint() override { return std::nullopt; }
  std::optional<AngleFixChoice> AskAngleFix() override { return std::nullopt; }
  std::optional<FileDialogChoice> AskFile(const FileDialogRequest&) override {
    ++fileDialogs;
    return std::nullopt;
  }
  // The call is logged before the show flag is looked at, so hidden runs are counted too. The base
  // class works out the flags; the tick is added only to a shown dialog, since a user cannot tick
  // a box that never appeared.
  SyncDoneFlags RunSyncDoneDialog(bool show, int doNotShowAgain) override {
    syncDone.emplace_back(show, doNotShowAgain);
    SyncDoneFlags flags = UiSink::RunSyncDoneDialog(show, doNotShowAgain);
    if (show && tick) flags.doNotShowAgain = 1;
    return flags;
  }
  void CloseMainWindow() override { ++closes; }
};

// Every file and folder below `root`, as relative paths.
std::set<std::string> Tree(const fs::path& root) {
  std::set<std::string> names;
  // With the error code, a root that does not exist gives an empty set instead of an exception
  // from the iterator's constructor.
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(root, ec))
    names.insert(fs::relative(entry.path(), root).generic_string());
  return names;
}

class Handover : public ::testing::Test {
 protected:
  // SimulatorImportFolder() has to come last: it follows QORM_FOLDER_COMMON_DOCUMENTS, which
  // shared_ has set by then. Called earlier it would not point into the test's own tree.
  Handover()
      : temp_("QORM_FOLDER_TEMP", (dir_.path() / "tmp").c_str()),
        shared_("QORM_FOLDER_COMMON_DOCUMENTS", (dir_.path() / "shared").c_str()) {
    fs::create_directory(dir_.path() / "tmp");
    // Replaces the mode instead of adding to it, so group and others lose whatever access the
    // umask had left them.
    fs::permissions(dir_.path() / "tmp", fs::perms::owner_all);
    RegisterViewerStrings();
    qorm::platform::SetApplicationProfile(&profile_);
    doc_.SetHintSink(&hints_);
    doc_.SetPaneSink(&pane_);
    doc_.SetUiSink(&ui_);
    doc_.SetUserSettings(&settings_);
    doc_.SetTempRoot(dir_.path() / "tmp" / "root");
    settings_.EnableBAKFile = 0;
    settings_.pathDefault = dir_.path().wstring();
    context_.importFolder = SimulatorImportFolder();
  }
  // The profile pointer is global and profile_ is a member, so it is cleared here, before the
  // members are destroyed and the pointer would dangle.
  ~Handover() override { qorm::platform::SetApplicationProfile(nullptr); }

  // A path, a model, tool 3, a shape layer and an attached PDF, saved as `cell.kqz`.
  void BuildScene() {
    doc_.AppendPath(test::MakePath(L"P1", 3));
    doc_.AppendModel(test::MakeModel(L"M1", 2));
    ToolObject tool;
    tool.uuID = L"T1";
    // This number becomes the file name in the import folder: tool 3 is expected there as
    // TOOLS/T_3.stl.
    tool.toolNumber = 3;
    tool.facets = test::MakeModel(L"T1").facets;
    doc_.AppendTool(std::move(tool));
    doc_.AppendShape(test::MakeLayer(L"S1", {test::Line({0, 0, 0}, {1, 0, 0})}));
    doc_.AttachedFiles().emplace_back(dir_.Write("notes.pdf", "%PDF-1.4"));
    // Sets the name and writes nothing; the package comes into being when SendToSimulator saves
    // the document.
    doc_.SetPathName(dir_ / "cell.kqz");
  }

  // What an earlier hand-over left in the import folder.
  void EarlierHandover() {
    // Each name meets a different fate in a full run: T_9.stl, MODELS and PATHS disappear, the old
    // shape layer stays, and velmora.path and notes.pdf are overwritten.
    for (const char* name :
         {"TOOLS/T_9.stl", "MODELS/$MODEL$00001OLD.stl", "PATHS/$PATH$00001OLD.path",
          "SHAPES/$SHAPE$00001OLD.vzq", "velmora.path", "notes.pdf"}) {
      dir_.Write((fs::path("shared/VELMORA Data/Imports") / name).string(), "old");
    }
  }

  // The section and entry must be built exactly as the hand-over reads them. With another key the
  // value would not be found and the cases that expect a close would fail.
  void SetRememberedClose(int value) {
    profile_.WriteInt(qorm::mfc::kDialogDataSection,
                      qorm::mfc::DialogDataEntry(qorm::mfc::DialogPlacementKey(381), L"CloseApp"),
                      value);
  }

  // Declared ahead of temp_ and shared_ because their initialisers read its path, and members are
  // built in declaration order.
  qorm::test::TempDir dir_;
  qorm::test::ScopedEnv temp_;
  qorm::test::ScopedEnv shared_;
  qorm::platform::MemoryProfile profile_;
  CLumivaneDoc doc_;
  test::RecordingHints hints_;
  test::RecordingPane pane_;
  HandoverUi ui_;
  UserDefaultSettings settings_;
  HandoverContext context_;
};

TEST_F(Handover, ExtractsThePackageAndDropsWhatTheHostDoesNotRead) {
  ASSERT_EQ(context_.importFolder, dir_ / "shared" / "VELMORA Data" / "Imports");
  BuildScene();
  EarlierHandover();
  ASSERT_EQ(SendToSimulator(doc_, ui_, settings_, context_), HandoverResult::kDone);
  EXPECT_TRUE(ui_.warnings.empty());
  // TOOLS was emptied first, so T_9.stl is gone. SHAPES was not, so the old layer sits beside the
  // new S1. MODELS and PATHS are missing altogether, both the earlier files and those of this
  // package.
  EXPECT_EQ(
      Tree(context_.importFolder),
      (std::set<std::string>{"SHAPES", "SHAPES/$SHAPE$00001OLD.vzq", "SHAPES/$SHAPE$00001S1.vzq",
                             "TOOLS", "TOOLS/T_3.stl", "notes.pdf", "part.stl", "velmora.path"}));
  EXPECT_EQ(qorm::test::ReadBytes(context_.importFolder / "notes.pdf"), "%PDF-1.4");
  EXPECT_FALSE(doc_.IsModified());
  // Shown once with the box clear; nothing remembered asks for the close.
  EXPECT_EQ(ui_.syncDone, (std::vector<std::pair<bool, int>>{{true, 0}}));
  EXPECT_EQ(ui_.closes, 0);
  EXPECT_EQ(settings_.EnableSyncDoneWindow, 1);

  // Files of the earlier hand-over with the same name are replaced.
  EXPECT_NE(qorm::test::ReadBytes(context_.importFolder / "velmora.path"), "old");
}

// Three runs stop at three different points, and the tree is compared once at the end, so a change
// made by any of them would show.
TEST_F(Handover, StopsWithoutTouchingTheFolderWhenNothingWasSaved) {
  EarlierHandover();
  const auto before = Tree(context_.importFolder);
  // A shapes-only document has nothing to hand over.
  doc_.AppendShape(test::MakeLayer(L"S1", {test::Line({0, 0, 0}, {1, 0, 0})}));
  EXPECT_TRUE(doc_.IsEmpty());
  EXPECT_EQ(SendToSimulator(doc_, ui_, settings_, context_), HandoverResult::kEmpty);
  // The empty check comes before the save, otherwise this unnamed document would have opened the
  // file dialog.
  EXPECT_EQ(ui_.fileDialogs, 0);
  // A never-saved document whose Save As is cancelled.
  doc_.AppendPath(test::MakePath(L"P1"));
  EXPECT_EQ(SendToSimulator(doc_, ui_, settings_, context_), HandoverResult::kNotSaved);
  EXPECT_EQ(ui_.fileDialogs, 1);
  EXPECT_TRUE(ui_.warnings.empty());
  // A package that cannot be written: the save's warning only.
  doc_.SetPathName(dir_ / "no-such-folder" / "cell.kqz");
  EXPECT_EQ(SendToSimulator(doc_, ui_, settings_, context_), HandoverResult::kNotSaved);
  EXPECT_EQ(ui_.warnings, std::vector<std::wstring>{kSaveFailed});
  EXPECT_EQ(Tree(context_.importFolder), before);
  // The done dialog belongs to a finished hand-over; none of the three early returns reaches it.
  EXPECT_TRUE(ui_.syncDone.empty());
}

TEST_F(Handover, UnreadableAndUnextractablePackagesWarnOnce) {
  doc_.AppendPath(test::MakePath(L"P1"));
  // Reports success without writing, so the file each step places at the document's path is the
  // one that gets opened. A real save would replace it with a good package.
  context_.save = [] { return true; };
  EarlierHandover();
  const auto before = Tree(context_.importFolder);

  doc_.SetPathName(dir_.Write("cell.kqz", "not an archive"));
  EXPECT_EQ(SendToSimulator(doc_, ui_, settings_, context_), HandoverResult::kOpenFailed);
  EXPECT_EQ(ui_.warnings, std::vector<std::wstring>{kSyncPackageOpenFailed});
  // The package is opened before the folder is cleaned, so a file that is no archive costs the
  // earlier hand-over nothing.
  EXPECT_EQ(Tree(context_.importFolder), before);

  // An entry that climbs out of the folder is refused: nothing is extracted, anywhere, but
  // the earlier TOOLS is gone already.
  ui_.warnings.clear();
  // The first entry is harmless on purpose: it shows whether extraction starts before all names
  // are checked.
  ASSERT_TRUE(qorm::test::WriteZipItems(dir_ / "evil.kqz",
                                        {{"velmora.path", "x"}, {"../../escaped.txt", "x"}}));
  doc_.SetPathName(dir_ / "evil.kqz");
  EXPECT_EQ(SendToSimulator(doc_, ui_, settings_, context_), HandoverResult::kExtractFailed);
  EXPECT_EQ(ui_.warnings, std::vector<std::wstring>{kSyncPackageExtractFailed});
  // Two levels up from shared/VELMORA Data/Imports is shared, so this is where the entry would
  // have landed.
  EXPECT_FALSE(fs::exists(dir_ / "shared" / "escaped.txt"));
  EXPECT_EQ(qorm::test::ReadBytes(context_.importFolder / "velmora.path"), "old");
  EXPECT_FALSE(fs::exists(context_.importFolder / "TOOLS"));
  // MODELS outlives the failure while TOOLS does not: TOOLS is cleared before extraction, MODELS
  // is dropped only after it succeeds.
  EXPECT_TRUE(fs::exists(context_.importFolder / "MODELS"));

  // A cancelled extraction stops without a message of its own.
  ui_.warnings.clear();
  ASSERT_TRUE(qorm::test::WriteZipItems(dir_ / "cell.kqz", {{"velmora.path", "x"}}));
  doc_.SetPathName(dir_ / "cell.kqz");
  int runs = 0;
  // Takes the place of the progress wrapper. The callback returns false at its first call, which
  // asks the extraction to stop; the package itself is valid, so the cancel is the sole cause of
  // the result.
  context_.runLong = [&runs](const auto& work) {
    ++runs;
    work([](std::uint64_t, std::uint64_t) { return false; });
  };
  EXPECT_EQ(SendToSimulator(doc_, ui_, settings_, context_), HandoverResult::kCancelled);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(ui_.warnings.empty());
  // The last step needs the ordinary runner again, or it would end as cancelled too.
  context_.runLong = nullptr;

  // An import folder that cannot be made fails at the extraction.
  context_.importFolder = dir_.Write("blocker", "a file") / "Imports";
  // The parent of Imports is a regular file, so the directory cannot be created. The package still
  // opens, which puts the failure at the extraction.
  EXPECT_EQ(SendToSimulator(doc_, ui_, settings_, context_), HandoverResult::kExtractFailed);
  EXPECT_EQ(ui_.warnings, std::vector<std::wstring>{kSyncPackageExtractFailed});
  EXPECT_TRUE(ui_.syncDone.empty());
}

// The first three values after the name are the input, the last three the expected outcome.
struct DialogCase {
  const char* name;
  int enabled;          // EnableSyncDoneWindow before
  int rememberedClose;  // "CloseApp" of the dialog's values
  bool tick;            // the user ticks "次回から表示しない"
  bool shown;
  int enabledAfter;
  int closes;
};

// Showing and closing are independent. In the third row the setting is 0, so the dialog stays
// hidden and the tick has no effect, yet the remembered 1 still closes the main window once.
const DialogCase kDialogCases[] = {
    {"shown_and_left_on", 1, 0, false, true, 1, 0},
    {"ticking_turns_the_setting_off", 1, 0, true, true, 0, 0},
    {"hidden_but_remembered_close_closes", 0, 1, true, false, 0, 1},
    {"shown_then_closes", 1, 1, false, true, 1, 1},
};

class HandoverDialog : public Handover, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(HandoverDialog, SettingAndRememberedCloseDecide) {
  const DialogCase& c = GetParam();
  BuildScene();
  settings_.EnableSyncDoneWindow = c.enabled;
  SetRememberedClose(c.rememberedClose);
  ui_.tick = c.tick;
  ASSERT_EQ(SendToSimulator(doc_, ui_, settings_, context_), HandoverResult::kDone);
  // The dialog routine runs once even when nothing is shown, because the remembered close comes
  // out of it.
  ASSERT_EQ(ui_.syncDone.size(), 1u);
  EXPECT_EQ(ui_.syncDone[0].first, c.shown);
  // The second argument is the setting turned round: enabled 1 passes 0, enabled 0 passes 1.
  EXPECT_EQ(ui_.syncDone[0].second, c.enabled ? 0 : 1);
  EXPECT_EQ(settings_.EnableSyncDoneWindow, c.enabledAfter);
  EXPECT_EQ(ui_.closes, c.closes);
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Lumivane, HandoverDialog, ::testing::ValuesIn(kDialogCases),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace lumivane
