// The view's command table: the rules over a fake state, the rows left disabled, the setting
// rows with the list each deletes, the accelerators and menu 119.
#include "Lumivane/doc/view/view_command_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "Lumivane/doc/viewer_profile.h"
#include "tests/support/case_table.h"

namespace lumivane {
namespace {

// Gives the rules a state made of plain fields that a test sets directly. Ids carry their kind:
// the prefix "path" makes a path, "box" is the one parametric model, and another id such as "stl"
// is neither.
class FakeState : public ViewCommandState {
 public:
  bool SimulationRunning() const override { return simulating; }
  bool SwitchOn(DisplaySwitch which) const override { return switches.count(which) != 0; }
  int Setting(MarkerSetting which) const override { return SettingValue(settings, which); }
  bool SimulationPathSet() const override { return pathSet; }
  bool OnLastPointOfLastPath() const override { return onLast; }
  int PickMode() const override { return pickMode; }
  std::span<const std::wstring> SelectedIds() const override { return selected; }
  bool ClipboardHasIds() const override { return clipboard; }
  bool CanUndo() const override { return undo; }
  bool CanRedo() const override { return redo; }
  bool IsPath(const std::wstring& id) const override { return id.starts_with(L"path"); }
  bool IsParametricModel(const std::wstring& id) const override { return id == L"box"; }
  bool DocumentHasObjects() const override { return hasObjects; }
  bool PluginHostAvailable() const override { return plugins; }

  bool simulating = false;
  std::set<DisplaySwitch> switches;
  UserDefaultSettings settings;
  bool pathSet = false;
  bool onLast = false;
  int pickMode = 0;
  std::vector<std::wstring> selected;
  bool clipboard = false;
  bool undo = false;
  bool redo = false;
  bool hasObjects = false;
  bool plugins = false;
};

// The id must be in the table: FindViewCommand gives a null pointer for an unknown one, and it is
// dereferenced here.
bool Holds(int id, const FakeState& state) { return RuleHolds(*FindViewCommand(id), state); }

TEST(ViewCommandTableTest, RulesOverTheState) {
  FakeState state;
  EXPECT_TRUE(Holds(33058, state));
  // This stays on for the rest of the test, so the rules checked below are shown to hold while a
  // simulation is running.
  state.simulating = true;
  EXPECT_FALSE(Holds(33058, state));

  // One selected STL model (type 0): 33005 stays off; a parametric one turns it on.
  state.selected = {L"stl"};
  EXPECT_FALSE(Holds(33005, state));
  state.selected = {L"box"};
  EXPECT_TRUE(Holds(33005, state));
  EXPECT_FALSE(Holds(32949, state));
  // 32949 and 32989 need a path: the selected box above did not turn 32949 on.
  state.selected = {L"path1"};
  EXPECT_TRUE(Holds(32949, state));
  EXPECT_TRUE(Holds(32989, state));
  // With two objects selected, 32949 and 32816 go off because they need exactly one, while 32808
  // is content with one or more.
  state.selected = {L"path1", L"path2"};
  EXPECT_FALSE(Holds(32949, state));
  EXPECT_FALSE(Holds(32816, state));
  EXPECT_TRUE(Holds(32808, state));
  state.selected.clear();
  EXPECT_FALSE(Holds(32808, state));
  EXPECT_FALSE(Holds(57634, state));

  EXPECT_FALSE(Holds(57643, state));
  EXPECT_FALSE(Holds(57644, state));
  // Undo and redo each follow their own flag, so both steps are needed to show that neither turns
  // on the other.
  state.undo = true;
  EXPECT_TRUE(Holds(57643, state));
  EXPECT_FALSE(Holds(57644, state));
  state.redo = true;
  EXPECT_TRUE(Holds(57644, state));

  EXPECT_FALSE(Holds(33013, state));
  // Objects alone enable 33013 but not 32849, which also waits for a simulation path.
  state.hasObjects = true;
  EXPECT_TRUE(Holds(33013, state));
  EXPECT_FALSE(Holds(32849, state));
  state.pathSet = true;
  EXPECT_TRUE(Holds(32849, state));
  EXPECT_TRUE(Holds(32889, state));
  // 32889 has one more condition than 32849: it goes off on the last point of the last path, where
  // there is nothing further to step to.
  state.onLast = true;
  EXPECT_FALSE(Holds(32889, state));
}

// An empty result means the row has no update handler, which is not the same as a disabled row.
// The tests therefore check the result itself for such rows, and its enabled or checked member for
// the others.
TEST(ViewCommandTableTest, UpdateHandlers) {
  FakeState state;
  // No handler: the framework's default stays.
  for (const int id : {32934, 32845}) {
    EXPECT_FALSE(UpdateViewCommand(*FindViewCommand(id), state)) << id;
  }
  // Switches, settings and object picking are checked by their state.
  state.switches.insert(DisplaySwitch::kShowRapid);
  auto ui = UpdateViewCommand(*FindViewCommand(32885), state);
  ASSERT_TRUE(ui);
  EXPECT_TRUE(ui->enabled);
  EXPECT_EQ(ui->checked, true);
  ui = UpdateViewCommand(*FindViewCommand(32888), state);
  EXPECT_EQ(ui->checked, false);
  // A setting row is checked when the stored value equals its own. With 25 stored, 33092 is
  // checked and its neighbour 33093 is not.
  state.settings.TransparentModel = 25;
  EXPECT_EQ(UpdateViewCommand(*FindViewCommand(33092), state)->checked, true);
  EXPECT_EQ(UpdateViewCommand(*FindViewCommand(33093), state)->checked, false);
  state.pickMode = 1;
  EXPECT_EQ(UpdateViewCommand(*FindViewCommand(32891), state)->checked, true);
  // The solid, extrude and 2D shape commands have no update handler: enabled whenever the
  // view takes commands.
  state.selected = {L"box"};
  // Selection, objects and host are all present here, so an empty result for the ids below can
  // only mean that they have no handler. The later checks rely on the same state.
  state.hasObjects = true;
  state.plugins = true;
  for (const int id :
       {33000, 33001, 33002, 33003, 33006, 33047, 33048, 33049, 33050, 33051, 33052})
    EXPECT_FALSE(UpdateViewCommand(*FindViewCommand(id), state)) << id;
  // The hand-over to the simulator host follows the document's objects.
  EXPECT_TRUE(UpdateViewCommand(*FindViewCommand(33013), state)->enabled);
  state.hasObjects = false;
  EXPECT_FALSE(UpdateViewCommand(*FindViewCommand(33013), state)->enabled);
  state.hasObjects = true;
  // Properties, move, rotate, scale and the model parameters run their dialogs.
  for (const int id : {32808, 32816, 32897, 32900, 32993, 33005})
    EXPECT_TRUE(UpdateViewCommand(*FindViewCommand(id), state)->enabled) << id;
  // The plug-in commands: 33032 follows the host; 201 to 300 have no update handler.
  EXPECT_TRUE(UpdateViewCommand(*FindViewCommand(33032), state)->enabled);
  state.plugins = false;
  EXPECT_FALSE(UpdateViewCommand(*FindViewCommand(33032), state)->enabled);
  // 201 and 300 are the ends of a range held by a single row, and 250 lies inside it. All three
  // must be found, or the dereference would fail.
  for (const int id : {201, 250, 300}) EXPECT_FALSE(UpdateViewCommand(*FindViewCommand(id), state)) << id;
  // The optimiser is built: one selected path enables it.
  EXPECT_FALSE(UpdateViewCommand(*FindViewCommand(32989), state)->enabled);
  // The selection was a box until now, which kept 32989 off. Replacing it with a path is the only
  // change.
  state.selected = {L"path1"};
  EXPECT_TRUE(UpdateViewCommand(*FindViewCommand(32989), state)->enabled);
}

// One menu row with the setting it writes, the value it stores there and the one display list that
// must be rebuilt afterwards.
struct SettingCase {
  const char* name;
  int id;
  MarkerSetting setting;
  int value;
  ViewLists::Kind list;
};

class SettingRowTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SettingRowTest, SetsItsValueAndDeletesExactlyItsList) {
  const SettingCase& c = GetParam();
  std::vector<unsigned> deleted;
  // The callback takes the place of the real list deletion and records each name it is given.
  ViewLists lists([&](unsigned name) { deleted.push_back(name); });
  // Each list gets its own nonzero name, 100 plus its kind, so a recorded name tells which list
  // was deleted.
  for (int k = 0; k < ViewLists::kCount; ++k) lists[static_cast<ViewLists::Kind>(k)] = 100 + k;
  UserDefaultSettings settings;
  // Starting from -1 makes any write visible. Zero would not do, because rows such as 33101 and
  // 33112 store 0.
  settings.TransparentTool = settings.TransparentModel = settings.CurrentMarkerSize =
      settings.VectorMarkerSize = -1;
  ASSERT_TRUE(ApplySettingCommand(*FindViewCommand(c.id), settings, lists));
  EXPECT_EQ(SettingValue(settings, c.setting), c.value);
  for (const MarkerSetting other : {MarkerSetting::kTransparentTool, MarkerSetting::kTransparentModel,
                                    MarkerSetting::kCurrentMarkerSize, MarkerSetting::kVectorMarkerSize}) {
    // The other three settings must still hold -1, so a row that writes to a second setting fails
    // here.
    if (other != c.setting) {
      EXPECT_EQ(SettingValue(settings, other), -1);
    }
  }
  // Comparing the whole vector also rules out a second deletion, whether of another list or of the
  // same one twice.
  EXPECT_EQ(deleted, (std::vector<unsigned>{100u + c.list}));
}

// Tool transparency and marker size share the simulation tool list, while models and vectors have
// their own. The value cannot be worked out from the id: 33101 stores 0, 33107 stores 3 and 33119
// stores 5.
INSTANTIATE_TEST_SUITE_P(
    ViewCommands, SettingRowTest,
    ::testing::Values(
        SettingCase{"Tool10", 33085, MarkerSetting::kTransparentTool, 10, ViewLists::kSimulationTool},
        SettingCase{"Tool100", 33089, MarkerSetting::kTransparentTool, 100, ViewLists::kSimulationTool},
        SettingCase{"Model25", 33092, MarkerSetting::kTransparentModel, 25, ViewLists::kModels},
        SettingCase{"Model75", 33094, MarkerSetting::kTransparentModel, 75, ViewLists::kModels},
        SettingCase{"MarkerSmallest", 33101, MarkerSetting::kCurrentMarkerSize, 0, ViewLists::kSimulationTool},
        SettingCase{"MarkerLarge", 33107, MarkerSetting::kCurrentMarkerSize, 3, ViewLists::kSimulationTool},
        SettingCase{"MarkerStick", 33119, MarkerSetting::kCurrentMarkerSize, 5, ViewLists::kSimulationTool},
        SettingCase{"MarkerArrow", 33120, MarkerSetting::kCurrentMarkerSize, 6, ViewLists::kSimulationTool},
        SettingCase{"VectorSmall", 33112, MarkerSetting::kVectorMarkerSize, 0, ViewLists::kVectors},
        SettingCase{"VectorLarge", 33114, MarkerSetting::kVectorMarkerSize, 2, ViewLists::kVectors}),
    CaseName<SettingCase>);

TEST(ViewCommandTableTest, IdsAreUniqueAndTheMenuAndKeysNameKnownRows) {
  std::set<int> ids;
  // insert reports false in its second member when the id is already there, so a duplicate row is
  // named in the failure.
  for (const ViewCommandRow& row : ViewCommandTable()) EXPECT_TRUE(ids.insert(row.id).second) << row.id;
  EXPECT_EQ(ids.size(), 75u);  // the popup buttons included, 201 to 300 as one row
  EXPECT_EQ(ContextMenu119().size(), 18u);
  for (const int id : ContextMenu119()) EXPECT_TRUE(FindViewCommand(id)) << id;
  // The modifiers are part of the key, so one letter may serve several commands as long as ctrl,
  // shift or alt differ.
  std::set<std::tuple<int, bool, bool, bool>> keys;
  for (const ViewAccelerator& a : ViewAccelerators()) {
    EXPECT_TRUE(FindViewCommand(a.command)) << a.command;
    EXPECT_NE(a.command, 57644);  // no redo accelerator
    EXPECT_TRUE(keys.insert({a.key, a.ctrl, a.shift, a.alt}).second) << a.key;
  }
  EXPECT_EQ(std::wstring(FindViewCommand(33049)->caption), L"削除");
  EXPECT_EQ(std::string(FindViewCommand(32885)->ribbonId), "ID_VIEW_RAPPID");
  // The first id after the range 201 to 300: the range row must not match beyond its end, and an
  // unknown id gives a null pointer.
  EXPECT_EQ(FindViewCommand(301), nullptr);
}

}  // namespace
}  // namespace lumivane
