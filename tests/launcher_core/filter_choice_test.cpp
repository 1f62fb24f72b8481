/*
 * Checks how the launcher builds its list of filter choices, restores a stored one, turns it into
 * editor command lines and asks a started editor to come forward. Preset files written to a
 * temporary folder feed the list tests. The command lines are parsed back with the editor's own
 * code, so both programs must agree on them. The raising tests run a receiver on a second thread
 * in place of the editor, under a runtime folder of their own, and measure elapsed time as well as
 * requests.
 */
#include "TorvekRobotEditorLauncher/core/filter_choice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "TorvekRobotEditor/core/batch_run.h"
#include "TorvekRobotEditor/core/editor_switches.h"
#include "TorvekRobotEditorLauncher/core/launcher_rules.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/platform/prop_channel.h"
#include "libQorm/string/code_page.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace launcher {
namespace {

std::vector<std::wstring> Texts(const std::vector<FilterChoice>& choices) {
  std::vector<std::wstring> texts;
  for (const FilterChoice& c : choices) texts.push_back(c.text);
  return texts;
}

// Preset files as users leave them: comments, a repeated section, an unterminated and an
// empty header, Japanese names in the legacy code page, a name like a built-in entry.
struct PresetFiles {
  // Declared before the two paths, whose initializers write into this folder.
  qorm::test::TempDir dir;
  fs::path filter = dir.Write(
      "Filter.lst", qorm::string::WideToAnsi(L"; presets\r\n[溶接]\r\nFilterID=100\r\n"
                                             L"[ Zeta ] ; trailing comment\r\nFilterID=200\r\n"
                                             L"[溶接]\r\nFilterID=201\r\n[unterminated\r\nx=1\r\n"
                                             L"[]\r\n[FANUC 日本語→英語変換]\r\nFilterID=400\r\n"));
  // Zeta is in both files on purpose, to show that equal names from different files stay separate
  // entries. The section behind the semicolon must not be listed.
  fs::path action = dir.Write(
      "Action.lst", qorm::string::WideToAnsi(L"[alpha]\r\nActionListCount=0\r\n[Zeta]\r\n"
                                             L";[commented]\r\n[アーク]\r\n"));
};

TEST(FilterChoice, ListFromThePresetFilesSortedWithNoneFirst) {
  PresetFiles files;
  const std::vector<FilterChoice> choices = BuildFilterChoices(files.filter, files.action);
  // Nine entries: none, two built-in, three filter presets and three action lists. The repeated 溶接
  // counts once, and the unterminated and empty headers give nothing. After the first entry the
  // order is by character code, so Zeta stands before alpha, and kana before kanji.
  EXPECT_EQ(Texts(choices),
            (std::vector<std::wstring>{L"しない", L"FANUC 日本語→英語変換", L"FANUC 日本語→英語変換",
                                       L"FANUC 英語→日本語変換", L"Zeta", L"Zeta", L"alpha",
                                       L"アーク", L"溶接"}));
  // Equal texts: the built-in entry before the filter preset, the preset before the list.
  EXPECT_EQ(choices[1], (FilterChoice{kChoiceBuiltIn, L"FANUC 日本語→英語変換", L"GOFANUCJP2EN"}));
  EXPECT_EQ(choices[2].type, kChoiceFilterPreset);
  EXPECT_EQ(choices[4].type, kChoiceFilterPreset);
  EXPECT_EQ(choices[5].type, kChoiceActionList);
  EXPECT_EQ(choices[0], (FilterChoice{kChoiceNone, L"しない", L""}));

  // A file that does not exist and an empty path both add nothing, which leaves the three fixed
  // entries.
  const auto missing = BuildFilterChoices(files.dir / "none.lst", "");
  EXPECT_EQ(Texts(missing), (std::vector<std::wstring>{L"しない", L"FANUC 日本語→英語変換",
                                                       L"FANUC 英語→日本語変換"}));
  EXPECT_EQ(missing[2].value, L"GOFANUCEN2JP");
}

TEST(FilterChoice, ListReadsTheEditorsPresetFolder) {
  PresetFiles files;
  qorm::test::ScopedEnv config("XDG_CONFIG_HOME", files.dir.path().c_str());
  files.dir.Write("Torvek/TorvekRobotEditor/Action.lst", "[mine]\r\n");
  // The name sorts behind the built-in entries, so it is last. 溶接 from the Filter.lst at the top
  // of the folder would sort after it, so this also shows that only the editor's subfolder is
  // read.
  EXPECT_EQ(Texts(BuildFilterChoices()).back(), L"mine");
}

TEST(FilterChoice, StoredChoiceIsRestored) {
  PresetFiles files;
  const std::vector<FilterChoice> choices = BuildFilterChoices(files.filter, files.action);
  EXPECT_EQ(FindStoredChoice(choices, L""), 0);
  EXPECT_EQ(FindStoredChoice(choices, L"しない"), 0);
  // A stored text that is no longer in the list falls back to entry 0, the choice of no filter.
  EXPECT_EQ(FindStoredChoice(choices, L"gone"), 0);
  EXPECT_EQ(FindStoredChoice(choices, L"zeta"), 0) << "texts compare case-sensitively";
  EXPECT_EQ(FindStoredChoice(choices, L"FANUC 日本語→英語変換"), 1) << "the first of two";
  // Entries 4 and 5 share this text; the search by text gives the lower index, the filter preset.
  EXPECT_EQ(FindStoredChoice(choices, L"Zeta"), 4);
  EXPECT_EQ(FindStoredChoice(choices, L"アーク"), 7);
}

struct ArgvCase {
  const char* name;
  FilterChoice entry;
  int command;  // what the editor sends to each file's view
};

// The preset names hold quotes, blanks, a dash and a file ending, so a name that was split or read
// as a switch or a file would show up in the checks.
const ArgvCase kArgvCases[] = {
    {"none", {kChoiceNone, L"しない", L""}, 0},
    {"filter_preset", {kChoiceFilterPreset, L"溶接 \"A\" -R.ls", L""}, robot_editor::ID_TOOL_FILTER_PRESET},
    {"action_list", {kChoiceActionList, L"/home/u/x y.ls", L""}, robot_editor::ID_TOOL_REPLACE_PRESET},
    {"fanuc_jp_to_en", {kChoiceBuiltIn, L"FANUC 日本語→英語変換", L"GOFANUCJP2EN"},
     robot_editor::ID_TOOL_FANUC_JP2EN},
    {"fanuc_en_to_jp", {kChoiceBuiltIn, L"FANUC 英語→日本語変換", L"GOFANUCEN2JP"},
     robot_editor::ID_TOOL_FANUC_EN2JP},
};

// Every command line the launcher builds reads back in the editor as the same files with
// the chosen command; the preset name is never taken for a file.
TEST(FilterChoice, EditorArgumentsReadBackInTheEditor) {
  // A blank, a leading dash and a quote: each path must come back unchanged, and "-R.ls" must not
  // be read as a switch.
  const std::vector<fs::path> files = {"/home/u/x y.ls", "-R.ls", "/home/u/q\"uote.ls"};
  for (const ArgvCase& c : kArgvCases) {
    const EditorChoice choice = TakeChoice(c.entry);
    // A built-in entry is carried by its value, the others by the text shown in the list.
    EXPECT_EQ(choice.string, c.entry.type == kChoiceBuiltIn ? c.entry.value : c.entry.text);
    for (int single : {1, 0}) {
      const auto lines = EditorCommandLines("/opt/t/TorvekRobotEditor", files, single, choice);
      // With `single` 1 the three files share one line; with 0 there are three lines of one file
      // each.
      ASSERT_EQ(lines.size(), single ? 1u : files.size()) << c.name;
      for (std::size_t l = 0; l < lines.size(); ++l) {
        auto parsed = robot_editor::MakeEditorCommandLine();
        // The first element is the editor's own path, which is not an argument to parse.
        parsed.ParseArguments({lines[l].begin() + 1, lines[l].end()});
        const robot_editor::BatchRequest request = robot_editor::ReadBatchRequest(parsed);
        EXPECT_EQ(request.command, c.command) << c.name;
        const bool named = c.entry.type == kChoiceFilterPreset || c.entry.type == kChoiceActionList;
        EXPECT_EQ(request.presetName, named ? c.entry.text : L"") << c.name;
        std::vector<fs::path> got;
        for (const auto& f : request.files) got.push_back(qorm::filesystem::Path(f).ToFsPath());
        // With `single` 0, line `l` must hold file `l`, so the order of the lines is checked too.
        EXPECT_EQ(got, single ? files : std::vector<fs::path>{files[l]}) << c.name;
      }
    }
  }
  // The switch words and the lone "--" as the editor expects them.
  EXPECT_EQ(EditorCommandLines("/e", {"/a.ls"}, 1, {kChoiceFilterPreset, L"P"})[0],
            (std::vector<std::string>{"/e", "--GOFILTER", "--FILTERNAME", "--", "P", "/a.ls"}));
  // For a built-in choice the value itself becomes the switch, and no name stands between "--" and
  // the files.
  EXPECT_EQ(EditorCommandLines("/e", {"/a.ls"}, 1, {kChoiceBuiltIn, L"GOFANUCJP2EN"})[0],
            (std::vector<std::string>{"/e", "--GOFANUCJP2EN", "--", "/a.ls"}));
}

// A receiver under the editor's name on a thread, started after `delay`; counts requests.
class EditorReceiver {
 public:
  explicit EditorReceiver(std::chrono::milliseconds delay)
      : thread_([this, delay] {
          std::this_thread::sleep_for(delay);
          // Only an empty payload counts as a request to come forward; any other message is
          // accepted without being counted.
          receiver_.Start(kEditorMainWndProperty, [this](std::string_view payload) {
            if (payload.empty()) ++requests_;
            return true;
          });
          // Set after Start has returned, so a test that waits for it does not look for the
          // receiver too early.
          started_ = true;
          while (!stop_) receiver_.Poll(10ms);
          receiver_.Stop();
        }) {}
  // The flag must be set before the join, or the polling loop would never end. The thread looks at
  // it between polls of 10 ms, and first sleeps out any delay that is left.
  ~EditorReceiver() {
    stop_ = true;
    thread_.join();
  }
  int Requests() const { return requests_; }
  void WaitStarted() const {
    while (!started_) std::this_thread::sleep_for(1ms);
  }

 private:
  qorm::platform::PropReceiver receiver_;
  std::atomic<int> requests_{0};
  std::atomic<bool> started_{false};
  std::atomic<bool> stop_{false};
  // Declared last: the thread starts inside the constructor and uses the members above, which must
  // exist by then.
  std::thread thread_;
};

// Gives each test a fresh runtime folder, so that receivers from outside the test do not affect
// the result. The folder is declared first because the environment entry takes its path.
class RaiseEditor : public ::testing::Test {
 protected:
  qorm::test::TempDir runtime_;
  qorm::test::ScopedEnv env_{"XDG_RUNTIME_DIR", runtime_.path().c_str()};
};

TEST_F(RaiseEditor, EditorAppearingAfterTheStartGetsOneRequest) {
  // Confirms the starting point: the `false` passed below states that no editor was listening
  // before the start.
  ASSERT_FALSE(EditorListening());
  EditorReceiver editor(300ms);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(RaiseStartedEditor(false));
  // The receiver appears after 300 ms, so the call must notice it well before the wait of five
  // seconds runs out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  // The request was answered before the call returned. A fixed time: no second request may
  // follow, so there is nothing to wait for.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(editor.Requests(), 1);
}

TEST_F(RaiseEditor, EditorUpBeforeTheStartGetsNone) {
  EditorReceiver editor(0ms);
  editor.WaitStarted();
  // Taken before the call, as the launcher must do before it starts an editor; afterwards an old
  // and a new one could not be told apart.
  const bool before = EditorListening();
  EXPECT_TRUE(before);
  EXPECT_FALSE(RaiseStartedEditor(before));
  // A fixed time: no request may arrive, so there is nothing to wait for.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(editor.Requests(), 0);
}

TEST_F(RaiseEditor, NoEditorEndsTheStepAfterTheWait) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(RaiseStartedEditor(false));
  const auto took = std::chrono::steady_clock::now() - start;
  // The lower bound shows that the full wait was kept; the upper one leaves two seconds for a slow
  // machine.
  EXPECT_GE(took, 5000ms);
  EXPECT_LT(took, 7000ms);
}

}  // namespace
}  // namespace launcher
