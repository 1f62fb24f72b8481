// Picking, selection and the command driver over a fake picker: click, empty click, Ctrl,
// hover, the kind mask, hint 17, the reset rules and the order of the command calls.
#include "Lumivane/doc/view/view_selection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Lumivane/doc/status_sink.h"
#include "Lumivane/doc/viewer_lifecycle.h"
#include "Lumivane/doc/viewer_strings.h"

namespace lumivane {
namespace {

using Calls = std::vector<std::string>;

// Objects and entities at fixed pixels; an entity carries its kind.
class FakePicker : public ScenePicker {
 public:
  std::optional<std::wstring> PickObject(int x, int y) override {
    // Counted before the lookup, so misses count too and a zero proves that the picker was never
    // asked.
    ++objectPicks;
    auto it = objects.find({x, y});
    if (it == objects.end()) return std::nullopt;
    return it->second;
  }
  std::optional<int> PickShapeEntity(int x, int y, int kindMask) override {
    auto it = entities.find({x, y});
    // Kinds are single bits: an arc of kind 4 under mask 2 gives 4 & 2 = 0 and looks the same as
    // an empty pixel.
    if (it == entities.end() || (it->second.second & kindMask) == 0) return std::nullopt;
    return it->second.first;
  }
  std::map<std::pair<int, int>, std::wstring> objects;
  std::map<std::pair<int, int>, std::pair<int, int>> entities;  // pick number, kind
  int objectPicks = 0;
};

class RecordingHost : public SelectionHost {
 public:
  void DeleteModelList() override { calls.push_back("delete models"); }
  void DeleteChainList() override { calls.push_back("delete chains"); }
  void Redraw() override { calls.push_back("redraw"); }
  void RedrawNow() override { calls.push_back("redraw now"); }
  void SelectPaneItem(const std::wstring& uuID) override {
    calls.push_back("pane");
    // The pane answers with hint 17 as a caret change does.
    if (selection) selection->SelectObject(uuID);
  }
  // While this is null the pane call is only logged; a test sets it to get the answering
  // SelectObject.
  ViewSelection* selection = nullptr;
  // The pages are counted but never dereferenced, so null pages will do.
  void ShowSheet(std::vector<CommandPage*> pages, const std::wstring& title, bool) override {
    calls.push_back("show sheet " + std::to_string(pages.size()));
    sheetTitle = title;
    sheet = true;
  }
  void CloseSheet() override {
    // Closing is logged only when a sheet is open, so a close without one leaves no trace in the
    // call order.
    if (sheet) calls.push_back("close sheet");
    sheet = false;
  }
  Calls calls;
  bool sheet = false;
  std::wstring sheetTitle;
};

class RecordingStatus : public StatusSink {
 public:
  void PushStatusText(const std::wstring& text) override { texts.push_back(text); }
  void PopStatusText() override {
    // pop_back on an empty vector is undefined, so a pop without a push is ignored.
    if (!texts.empty()) texts.pop_back();
  }
  void ClearStatusText() override { texts.clear(); }
  std::vector<std::wstring> texts;
};

class Keys : public KeyState {
 public:
  bool IsShiftDown() const override { return false; }
  bool IsCtrlDown() const override { return ctrl; }
  bool ctrl = false;
};

class RecordingCommand : public ViewCommand {
 public:
  // The log is held by reference and must outlive the command. Two commands can share one log,
  // which then shows how their calls interleave.
  RecordingCommand(std::string name, Calls& log) : name_(std::move(name)), log_(log) {}
  std::wstring GetName() const override { return L"cmd"; }
  void Reset() override { log_.push_back(name_ + " reset"); }
  // Switches the view to entity picking limited to kind 2, the lines. A test that wants object
  // picks under a running command sets the mode back to 1 afterwards.
  bool Begin(ViewSelection& view) override {
    log_.push_back(name_ + " begin");
    view.GetPickState().mode = 2;
    view.GetPickState().kindMask = 2;
    return true;
  }
  void End() override { log_.push_back(name_ + " end"); }
  void OnPick(PickState& state) override {
    // Logs how many entities are picked, not which, so a pick of an object reads as pick 0.
    log_.push_back(name_ + " pick " + std::to_string(state.pickedEntities.size()));
  }

 private:
  std::string name_;
  Calls& log_;
};

struct Rig {
  // The status sink is set globally, not per selection, so the fixture installs its own before a
  // test runs.
  Rig() {
    RegisterViewerStrings();
    SetStatusSink(&status);
    picker.objects[{10, 10}] = L"A";
    picker.objects[{20, 20}] = L"B";
    picker.entities[{30, 30}] = {50001, 2};  // a line
    picker.entities[{40, 40}] = {50002, 4};  // an arc
  }
  // Runs before the members are destroyed, so the global pointer is cleared while status still
  // exists and the next test can't reach a dead sink.
  ~Rig() { SetStatusSink(nullptr); }
  FakePicker picker;
  RecordingHost host;
  RecordingStatus status;
  Keys keys;
  // Declared last, so the host, picker and keys it works with are built before it and destroyed
  // after it.
  ViewSelection sel{host, picker, nullptr, &keys};
};

TEST(ViewSelectionTest, ClickAddsEmptyClickClears) {
  Rig rig;
  // Click tells the pane, and the hooked pane calls SelectObject before Click goes on. With Ctrl
  // up a SelectObject from outside replaces the selection; if this echo did the same, the second
  // click would leave only B.
  rig.host.selection = &rig.sel;
  rig.sel.BeginObjectSelection();
  EXPECT_EQ(rig.status.texts, (std::vector<std::wstring>{L"オブジェクトを選択して下さい"}));
  // Nothing selected: a click on nothing changes nothing and draws nothing.
  rig.sel.Click(0, 0);
  EXPECT_TRUE(rig.host.calls.empty());
  rig.sel.Click(10, 10);
  rig.sel.Click(20, 20);
  EXPECT_EQ(rig.sel.Selected(), (std::set<std::wstring>{L"A", L"B"}));  // adds, not replaces
  // Three calls for each click: the echo from the pane adds no deletion or redraw of its own.
  EXPECT_EQ(rig.host.calls, (Calls{"pane", "delete models", "redraw", "pane", "delete models", "redraw"}));
  rig.host.calls.clear();
  rig.sel.Click(0, 0);
  EXPECT_TRUE(rig.sel.Selected().empty());
  // Clearing drops the model list and redraws but doesn't tell the pane.
  EXPECT_EQ(rig.host.calls, (Calls{"delete models", "redraw"}));
  // The picked ids hold the last pick until the next one.
  EXPECT_TRUE(rig.sel.GetPickState().pickedIds.empty());
}

TEST(ViewSelectionTest, CtrlClickTogglesWithoutTellingTheCommand) {
  Rig rig;
  Calls log;
  RecordingCommand cmd("c", log);
  rig.sel.StartCommand(cmd);
  // Begin has just set mode 2, in which clicks look for entities; mode 1 makes them pick objects
  // while the command stays active.
  rig.sel.GetPickState().mode = 1;
  rig.sel.Click(10, 10);
  rig.sel.ToggleClick(20, 20);
  rig.sel.ToggleClick(10, 10);
  // The click selects A, the first toggle adds B and the second removes A.
  EXPECT_EQ(rig.sel.Selected(), (std::set<std::wstring>{L"B"}));
  // One pick for three clicks: only the plain Click reaches the command, and it counts 0 because
  // no entity was picked.
  EXPECT_EQ(log, (Calls{"c reset", "c begin", "c pick 0"}));
}

TEST(ViewSelectionTest, HoverHighlightsExactlyWhatLiesUnderThePointer) {
  Rig rig;
  rig.sel.Hover(10, 10);  // pick mode 0: nothing
  // The highlights would be empty for a miss as well, so the counter is what shows that mode 0
  // stops before the picker.
  EXPECT_EQ(rig.picker.objectPicks, 0);
  rig.sel.BeginObjectSelection();
  rig.sel.Hover(10, 10);
  rig.sel.Hover(10, 10);
  EXPECT_EQ(rig.sel.Highlighted(), (std::set<std::wstring>{L"A"}));
  rig.sel.Hover(20, 20);
  EXPECT_EQ(rig.sel.Highlighted(), (std::set<std::wstring>{L"B"}));
  rig.sel.Hover(0, 0);
  EXPECT_TRUE(rig.sel.Highlighted().empty());
  // Four hovers since picking began, three redraws: entering A, changing to B and leaving B. The
  // repeated hover over A changes nothing and draws nothing.
  EXPECT_EQ(rig.host.calls, (Calls{"redraw now", "redraw now", "redraw now"}));
  // A click empties the highlights.
  rig.sel.Hover(10, 10);
  rig.sel.Click(20, 20);
  EXPECT_TRUE(rig.sel.Highlighted().empty());
}

TEST(ViewSelectionTest, KindMaskLimitsEntityPicksAndHover) {
  Rig rig;
  Calls log;
  RecordingCommand cmd("c", log);
  ASSERT_TRUE(rig.sel.StartCommand(cmd));  // mode 2, lines only
  // The arc has kind 4 and the mask is 2, so the pointer is treated as over background.
  rig.sel.Hover(40, 40);
  EXPECT_TRUE(rig.sel.HighlightedEntities().empty());
  rig.sel.Hover(30, 30);
  EXPECT_EQ(rig.sel.HighlightedEntities(), (std::vector<int>{50001}));
  rig.sel.Click(40, 40);
  rig.sel.Click(30, 30);
  EXPECT_EQ(rig.sel.GetPickState().pickedEntities, (std::vector<int>{50001}));
  EXPECT_TRUE(rig.sel.HighlightedEntities().empty());
  // The click on the masked arc still reaches the command, with 0 entities; the click on the line
  // then brings 1.
  EXPECT_EQ(log, (Calls{"c reset", "c begin", "c pick 0", "c pick 1"}));
}

TEST(ViewSelectionTest, PaneSelectionHint17) {
  Rig rig;
  rig.sel.SelectObject(L"A");  // not in pick mode 1: ignored
  EXPECT_TRUE(rig.sel.Selected().empty());
  rig.sel.BeginObjectSelection();
  rig.sel.SelectObject(L"A");
  // With Ctrl up a pane selection replaces, so A gives way to B.
  rig.sel.SelectObject(L"B");
  EXPECT_EQ(rig.sel.Selected(), (std::set<std::wstring>{L"B"}));
  rig.keys.ctrl = true;
  // With Ctrl down it toggles: A joins B here, and the next call takes B out.
  rig.sel.SelectObject(L"A");
  EXPECT_EQ(rig.sel.Selected(), (std::set<std::wstring>{L"A", L"B"}));
  rig.sel.SelectObject(L"B");
  EXPECT_EQ(rig.sel.Selected(), (std::set<std::wstring>{L"A"}));
}

TEST(ViewSelectionTest, SelectObjectsCommandTogglesPicking) {
  Rig rig;
  rig.sel.ToggleObjectSelection();
  EXPECT_EQ(rig.sel.GetPickState().mode, 1);
  EXPECT_EQ(rig.status.texts.size(), 1u);
  rig.sel.Click(10, 10);
  // The second toggle undoes the first completely: mode 0, no selection and the prompt taken off
  // the status line.
  rig.sel.ToggleObjectSelection();
  EXPECT_EQ(rig.sel.GetPickState().mode, 0);
  EXPECT_TRUE(rig.sel.Selected().empty());
  EXPECT_TRUE(rig.status.texts.empty());
}

TEST(ViewSelectionTest, StartCommandEndsTheOldOneFirst) {
  Rig rig;
  Calls log;
  RecordingCommand first("first", log);
  RecordingCommand second("second", log);
  rig.sel.StartCommand(first);
  rig.sel.StartCommand(second);
  // The old command must end before the new one resets, so that its End can't disturb state the
  // new one has set up.
  EXPECT_EQ(log, (Calls{"first reset", "first begin", "first end", "second reset", "second begin"}));
  EXPECT_EQ(rig.sel.ActiveCommand(), &second);
  rig.sel.EndCommand();
  EXPECT_EQ(rig.sel.ActiveCommand(), nullptr);
  EXPECT_EQ(log.back(), "second end");
}

TEST(ViewSelectionTest, EndCommandStateEmptiesChainsSheetPickStateAndStatus) {
  Rig rig;
  Calls log;
  RecordingCommand cmd("c", log);
  rig.sel.StartCommand(cmd);
  rig.status.PushStatusText(L"prompt");
  qorm::math::Poly3Array chains;
  chains.polys.resize(2);
  rig.sel.AddChainPolylines(chains.polys);
  // Appends to the two polylines already there, so both ways of adding are covered by the
  // emptiness check below.
  rig.sel.AddChainPolyline(qorm::math::Poly3());
  rig.sel.ChainEntities() = {50001, 50002};
  // The sheet takes its title from the active command's GetName, so a command has to be running at
  // this point.
  rig.sel.ShowCommandSheet({nullptr, nullptr}, false);
  EXPECT_EQ(rig.host.sheetTitle, L"cmd");
  rig.sel.GetPickState().pickedEntities = {50001};
  // Drops the calls made while setting up, such as show sheet 2, so that the last check sees only
  // the teardown.
  rig.host.calls.clear();

  rig.sel.EndCommandState();
  EXPECT_TRUE(rig.sel.ChainPolylines().polys.empty());
  EXPECT_TRUE(rig.sel.ChainEntities().empty());
  EXPECT_FALSE(rig.host.sheet);
  EXPECT_EQ(rig.sel.GetPickState().mode, 0);
  EXPECT_EQ(rig.sel.GetPickState().kindMask, PickState::kAllKinds);
  EXPECT_TRUE(rig.sel.GetPickState().pickedEntities.empty());
  EXPECT_TRUE(rig.status.texts.empty());
  EXPECT_EQ(rig.sel.ActiveCommand(), nullptr);
  // The chain list goes before the sheet closes. The command's own End is written to log, not
  // here.
  EXPECT_EQ(rig.host.calls, (Calls{"delete chains", "close sheet"}));
}

TEST(ViewSelectionTest, EscapeInObjectPickingDeletesTheModelList) {
  for (const int mode : {1, 2}) {
    Rig rig;
    rig.sel.BeginObjectSelection();
    // Set directly to keep the rest alike: in mode 1 the click selects A, in mode 2 it looks for
    // an entity and finds none at that pixel.
    rig.sel.GetPickState().mode = mode;
    rig.sel.Click(10, 10);
    // The click in mode 1 deletes the model list too; without this clear its entry would pass for
    // the one from EscapePick.
    rig.host.calls.clear();
    rig.sel.EscapePick();
    EXPECT_EQ(rig.sel.GetPickState().mode, 0);
    EXPECT_TRUE(rig.sel.Selected().empty());
    const bool deleted = std::find(rig.host.calls.begin(), rig.host.calls.end(),
                                   "delete models") != rig.host.calls.end();
    // Only leaving object picking has to rebuild the models without their selection; both modes
    // end with a redraw.
    EXPECT_EQ(deleted, mode == 1);
    EXPECT_EQ(rig.host.calls.back(), "redraw");
  }
}

TEST(ViewSelectionTest, NewerShapeGenerationDropsEntityPicks) {
  Rig rig;
  rig.sel.GetPickState().mode = 2;
  // The kind mask is still at its default, which lets the line through, so there is a highlight to
  // drop later.
  rig.sel.Hover(30, 30);
  rig.sel.ChainEntities() = {50002};
  rig.sel.GetPickState().pickedEntities = {50001};
  // Generation 0 is the one the selection starts with, so the picks stay valid; the step to 1
  // makes the stored entity numbers stale and empties all three lists.
  rig.sel.CheckShapeGeneration(0);
  EXPECT_EQ(rig.sel.ChainEntities().size(), 1u);
  rig.sel.CheckShapeGeneration(1);
  EXPECT_TRUE(rig.sel.ChainEntities().empty());
  EXPECT_TRUE(rig.sel.HighlightedEntities().empty());
  EXPECT_TRUE(rig.sel.GetPickState().pickedEntities.empty());
}

}  // namespace
}  // namespace lumivane
