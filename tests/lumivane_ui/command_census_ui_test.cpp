// The viewer's command census over the program's own window: for each document state, every
// control of the table is found where the table puts it, is enabled exactly in the states
// the table gives, and a click on it, delivered as the toolkit delivers the user's, does
// what the table says. Every control of the window that carries a command is in the table.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/slider.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Lumivane/doc/view/view_command_table.h"
#include "Lumivane/doc/view/view_input.h"
#include "Lumivane/doc/view/view_navigation.h"
#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/scene/model_tessellation.h"
#include "Lumivane/ui/command_sheet.h"
#include "Lumivane/ui/lumivane_view.h"
#include "Lumivane/ui/main_frame.h"
#include "Lumivane/ui/object_view.h"
#include "libQorm/mfc/controls/ribbon_bar.h"
#include "libQorm/mfc/controls/ribbon_quick_access.h"
#include "tests/lumivane_doc/doc_test_util.h"
#include "tests/lumivane_ui/command_census.h"
#include "tests/lumivane_ui/ui_clicks.h"
#include "tests/lumivane_ui/viewer_app.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane {
namespace {

using census::Effect;
using census::Row;
using census::Where;

// The accessors here look their object up at each call and dereference the result directly, so
// they may be used just while the viewer and its main window exist.
CMainFrame& Frame() {
  return *test::App().GetMainFrame();
}
CLumivaneVw& View() {
  return *test::App().GetView();
}
CLumivaneDoc& Doc() {
  return test::App().GetDocument();
}

// Depth first, starting with the window itself; the first match wins, and classes derived from T
// match too. Gives null if the subtree holds none.
template <class T>
T* FindBelow(wxWindow* window) {
  if (auto* found = dynamic_cast<T*>(window)) return found;
  for (wxWindow* child : window->GetChildren()) {
    if (T* found = FindBelow<T>(child)) return found;
  }
  return nullptr;
}

// Parents come before their children. Matches are appended, so `out` is not cleared first.
template <class T>
void AllBelow(wxWindow* window, std::vector<T*>& out) {
  if (auto* found = dynamic_cast<T*>(window)) out.push_back(found);
  for (wxWindow* child : window->GetChildren()) AllBelow(child, out);
}

CObjectView& Objects() {
  return *FindBelow<CObjectView>(Frame().objectPane());
}
wxTreeCtrl& Tree() {
  return *FindBelow<wxTreeCtrl>(&Objects());
}
qorm::mfc::CxQuickAccessBar& QuickAccess() {
  return *FindBelow<qorm::mfc::CxQuickAccessBar>(Frame().ribbon());
}

// The tools of the pane's first bar that stand beyond the pane's default width.
bool IsOutOfReach(int id) {
  return id == pane_cmd::kAddModels || id == pane_cmd::kAddTools || id == pane_cmd::kExport ||
         id == pane_cmd::kProperties;
}

wxPoint Middle(const wxRect& rect) {
  return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// The width of one button of the quick-access toolbar: what one more command adds.
int QuickAccessButtonWidth() {
  // Adds the first command not yet shown, takes the growth of the best width and removes the
  // command again, so the bar ends as it began.
  qorm::mfc::CxQuickAccessBar& bar = QuickAccess();
  for (const auto& command : bar.offered()) {
    const auto& shown = bar.shown();
    if (std::find(shown.begin(), shown.end(), command.id) != shown.end()) continue;
    const int before = bar.BestWidth();
    bar.Toggle(command.id);
    const int after = bar.BestWidth();
    bar.Toggle(command.id);
    return after - before;
  }
  return 0;
}

// The toolkit's idle time: the ribbon and the pane's toolbars take their commands' states.
void Idle() {
  // Sent by hand, because a case reads and clicks the controls straight after changing the
  // document and cannot wait for the toolkit's own idle events. Each toolbar gets an event of its
  // own besides the frame's.
  wxIdleEvent frameIdle;
  Frame().ProcessWindowEvent(frameIdle);
  std::vector<wxAuiToolBar*> bars;
  AllBelow(&Objects(), bars);
  for (wxAuiToolBar* bar : bars) {
    wxIdleEvent idle;
    bar->ProcessWindowEvent(idle);
  }
}

// Modal dialogs and new windows while a click runs: each modal dialog is recorded and
// closed as Cancel once it is modal (the native file chooser through its own Cancel), each
// new window recorded and closed when the click is done.
class Dialogs : public wxModalDialogHook {
 public:
  // Windows open at this moment are remembered, so NewWindows reports later ones alone. The object
  // therefore has to be made after the document state is set up and before the click.
  Dialogs() {
    for (wxWindow* window : wxTopLevelWindows) before_.insert(window);
    Register();
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      // ShowModal blocks the clicking code, but the timer still fires in the dialog's own event
      // loop. Enter runs before the dialog is modal, hence the wait for IsModal; `closing_` keeps
      // a later tick from cancelling the same dialog twice. With nested dialogs the innermost, the
      // last in the list, goes first.
      if (modal_.empty() || !modal_.back()->IsModal() || closing_ == modal_.back()) return;
      wxDialog* dialog = modal_.back();
      closing_ = dialog;
      if (dynamic_cast<wxFileDialog*>(dialog) != nullptr) {
        files.push_back(dialog->GetTitle().ToStdWstring());
        gtk_dialog_response(GTK_DIALOG(dialog->GetHandle()), GTK_RESPONSE_CANCEL);
      } else {
        dialogs.push_back(dialog->GetTitle().ToStdWstring());
        dialog->EndModal(wxID_CANCEL);
      }
    });
    timer_.Start(10);
  }
  // Windows are closed while the hook is still registered, so a dialog that comes up during
  // closing is also recorded and cancelled.
  ~Dialogs() override {
    CloseWindows();
    Unregister();
  }
  // The windows shown since the start that are no modal dialogs.
  std::vector<wxWindow*> NewWindows() const {
    // Skips windows from before the start, hidden ones, ones waiting for deletion and the modal
    // dialogs, which the timer handles.
    std::vector<wxWindow*> shown;
    for (wxWindow* window : wxTopLevelWindows) {
      if (!before_.count(window) && window->IsShown() && !window->IsBeingDeleted() &&
          std::find(modal_.begin(), modal_.end(), window) == modal_.end())
        shown.push_back(window);
    }
    return shown;
  }
  void CloseWindows() {
    // The forced close cannot be refused by the window. Deletion may come later in the event loop,
    // so events are pumped, for 5 seconds at most, until no new window is left. The loop runs over
    // a copied list, which closing does not disturb.
    for (wxWindow* window : NewWindows()) window->Close(true);
    qorm::test::PumpUntil([this] { return NewWindows().empty(); }, 5000);
  }

  std::vector<std::wstring> files;
  std::vector<std::wstring> dialogs;

 protected:
  int Enter(wxDialog* dialog) override {
    modal_.push_back(dialog);
    // wxID_NONE lets the dialog show as usual; another value would be taken as its result and the
    // dialog would not appear.
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    // Forgetting `closing_` matters too: a later dialog may get the same address and would then
    // not be closed.
    modal_.erase(std::remove(modal_.begin(), modal_.end(), dialog), modal_.end());
    if (closing_ == dialog) closing_ = nullptr;
  }

 private:
  wxTimer timer_;
  std::set<wxWindow*> before_;
  std::vector<wxDialog*> modal_;
  wxDialog* closing_ = nullptr;
};

// What the effects are read from.
struct Snapshot {
  std::size_t objects = 0;
  std::string name;
  double scale = 0;
  qorm::math::Point3 centre;
  Eigen::Matrix4d rotation;
  int navMode = 0;
  // Three answers: checked, unchecked, or empty when there is no check state for the command.
  std::optional<bool> checked;
  int simPath = 0, simPoint = 0;
  bool running = false;
  bool pasteAvailable = false;
  bool paneShown = false, statusShown = false;
  bool sheet = false;
  int expanded = 0;
  int expandable = 0;
};

// Counts the descendants of `item`, not the item itself, and goes into collapsed branches as well.
// The cookie holds the place among one parent's children, so each level of the recursion needs its
// own.
void CountExpanded(wxTreeCtrl& tree, wxTreeItemId item, Snapshot& s) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
       child = tree.GetNextChild(item, cookie)) {
    if (tree.ItemHasChildren(child)) {
      ++s.expandable;
      if (tree.IsExpanded(child)) ++s.expanded;
    }
    CountExpanded(tree, child, s);
  }
}

// `id` matters for the check state alone; the other fields describe the whole viewer.
Snapshot Take(int id) {
  Snapshot s;
  const CLumivaneDoc& doc = Doc();
  s.objects = doc.GetPaths().size() + doc.GetModels().size() + doc.GetTools().size() +
              doc.GetShapes().size();
  s.name = doc.GetPathName().string();
  s.scale = View().Camera().Scale();
  s.centre = View().Camera().Centre();
  s.rotation = View().Camera().Rotation();
  s.navMode = View().Navigator().Mode();
  s.checked = View().IsViewCommandChecked(id);
  s.simPath = View().Simulation().PathIndex();
  s.simPoint = View().Simulation().PointIndex();
  s.running = View().Simulation().IsRunning();
  s.pasteAvailable = Objects().pane().IsEnabled(pane_cmd::kPaste);
  s.paneShown = Frame().aui().GetPane(Frame().objectPane()).IsShown();
  s.statusShown = Frame().GetStatusBar() != nullptr && Frame().GetStatusBar()->IsShown();
  s.sheet = View().CommandSheet() != nullptr;
  if (Tree().GetRootItem().IsOk()) CountExpanded(Tree(), Tree().GetRootItem(), s);
  return s;
}

// New document, dialogs, windows, sheet and closing are judged by the present state; the remaining
// effects need a difference from `was`. That is why Perturb first moves the viewer away from the
// expected result.
bool Seen(Effect effect, const Snapshot& was, const Snapshot& now, const Dialogs& dialogs,
          bool closeAsked) {
  switch (effect) {
    case Effect::kNone:
      return true;
    case Effect::kNewDocument:
      return now.objects == 0 && now.name.empty();
    case Effect::kFileDialog:
      return !dialogs.files.empty();
    case Effect::kDialog:
      return !dialogs.dialogs.empty();
    case Effect::kWindow:
      return !dialogs.NewWindows().empty();
    case Effect::kCommandSheet:
      return now.sheet;
    case Effect::kCamera:
      // Exact comparison is enough: a change in any one of scale, centre or rotation counts, and
      // Perturb has set values unlike those of a standard view.
      return now.scale != was.scale || now.centre != was.centre || now.rotation != was.rotation;
    case Effect::kAreaZoom:
      return now.navMode == kMouseAreaZoom && was.navMode != kMouseAreaZoom;
    case Effect::kCheck:
      // The second half covers a running modelling command: the click may end it and take its
      // sheet away without flipping the check state.
      return now.checked != was.checked || (was.sheet && !now.sheet);
    case Effect::kSetting:
      // An empty optional equals neither true nor false, so a command without a check state can't
      // pass here.
      return now.checked == true && was.checked == false;
    case Effect::kSimulation:
      return now.running != was.running || now.simPath != was.simPath ||
             now.simPoint != was.simPoint;
    case Effect::kClipboard:
      // Relies on Enter having emptied the clipboard; with paste available beforehand a copy would
      // show no change.
      return now.pasteAvailable && !was.pasteAvailable;
    case Effect::kTree:
      return now.expanded != was.expanded;
    case Effect::kObjectPane:
      return now.paneShown != was.paneShown;
    case Effect::kStatusBar:
      return now.statusShown != was.statusShown;
    case Effect::kClose:
      return closeAsked;
  }
  return false;
}

// Whether the effect can show in the document at all: the simulation moves along paths, the
// tree folds the items of paths and models.
bool Observable(Effect effect) {
  // Resetting the simulation, for one, is enabled in the empty document too, but without a path
  // its position has nowhere to go, so the test then leaves the effect unchecked.
  const CLumivaneDoc& doc = Doc();
  switch (effect) {
    case Effect::kSimulation:
      return !doc.GetPaths().empty();
    case Effect::kTree:
      return !doc.GetPaths().empty() || !doc.GetModels().empty();
    default:
      return true;
  }
}

// Expects one single state bit. The result becomes part of the test's name, so it is kept to
// letters.
const char* StateName(census::State state) {
  switch (state) {
    case census::kEmpty:
      return "Empty";
    case census::kPaths:
      return "Paths";
    case census::kShapesOnly:
      return "ShapesOnly";
    case census::kModelSelected:
      return "ModelSelected";
    case census::kPathSelected:
      return "PathSelected";
    case census::kSimulating:
      return "Simulating";
    case census::kCommandActive:
      return "CommandActive";
  }
  return "?";
}

std::string Describe(const Row& row) {
  // Indexed by the value of Where, so the entries must keep the order of its enumerators, and a
  // new enumerator needs an entry here.
  static const char* const kWhere[] = {"ribbon", "drop-down",    "sub-menu",         "help button",
                                       "slider", "quick access", "application menu", "menu 119",
                                       "key",    "pane menu",    "pane toolbar"};
  return std::to_string(row.id) + " " + wxString(row.caption).utf8_string() + " (" +
         kWhere[static_cast<int>(row.where)] + ")";
}

// Where a click on a control got: the control found, enabled as the user sees it, clicked.
struct Outcome {
  // A missing control ends the case, while a wrong enabled state is reported and the remaining
  // rows still run.
  bool present = false;
  bool enabled = false;
};

// The controls a case clicks: one process per state and group keeps each case short.
enum class Group { kRibbon, kToolbarAndMenu, kView, kObjectPane };

// Each kind of control belongs to one group, so the four groups together cover the table and no
// row runs twice in the same state.
Group GroupOf(Where where) {
  switch (where) {
    case Where::kRibbon:
    case Where::kDropDown:
    case Where::kSubMenu:
    case Where::kHelpButton:
    case Where::kSlider:
      return Group::kRibbon;
    case Where::kQuickAccess:
    case Where::kAppMenu:
      return Group::kToolbarAndMenu;
    case Where::kMenu119:
    case Where::kKey:
      return Group::kView;
    case Where::kPaneMenu:
    case Where::kPaneToolbar:
      return Group::kObjectPane;
  }
  return Group::kRibbon;
}

const char* GroupName(Group group) {
  switch (group) {
    case Group::kRibbon:
      return "Ribbon";
    case Group::kToolbarAndMenu:
      return "QuickAccessAndAppMenu";
    case Group::kView:
      return "ViewMenuAndKeys";
    case Group::kObjectPane:
      return "ObjectPane";
  }
  return "?";
}

class ViewerCensus : public qorm::test::UiTest,
                     public ::testing::WithParamInterface<std::tuple<census::State, Group>> {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure inside the base SetUp leaves just that function; without this check the code
    // below would go on to use a window that may not exist.
    if (HasFatalFailure()) return;
    // Notes the request and refuses it, so the main window stays open for the rows that follow the
    // close command.
    Frame().canClose = [this] {
      closeAsked_ = true;
      return false;
    };
    // The quick-access toolbar's clicks are seen on their way to the frame.
    static const std::function<void(int)> toFrame = Frame().ribbon()->onCommand;
    // The original handler is kept in a static, copied at the first SetUp of the process. A later
    // case thus wraps that handler again and not the wrapper of an earlier case. Each id is noted
    // before it is passed on.
    Frame().ribbon()->onCommand = [this](int id) {
      delivered_.push_back(id);
      toFrame(id);
    };
  }

  // The document, selection, simulation and command of `state`; the clipboard empty.
  void Enter(census::State state) {
    // Leaves the previous row's state first: Escape ends a running command, and StartStop, being a
    // toggle, is called just when the simulation runs. A new document comes next, then the
    // content, the selection and finally the simulation or command.
    CLumivaneVw& view = View();
    CLumivaneDoc& doc = Doc();
    if (view.Selection().ActiveCommand() != nullptr) view.Input().KeyDown(ViewKey::kEscape, {});
    if (view.Simulation().IsRunning()) view.Simulation().StartStop();
    if (wxTheClipboard->Open()) {
      wxTheClipboard->Clear();
      wxTheClipboard->Close();
    }
    // The view is asked again after the clipboard was emptied, so that paste starts out
    // unavailable for the row.
    view.RefreshClipboardAnswer();
    // Cleared before the new document is asked for: a document marked as modified would, in the
    // usual MFC flow, bring up a save question, and no Dialogs object exists yet to cancel it.
    doc.SetModifiedFlag(false);
    test::App().GetDocManager()->OnFileNew();
    // The masks overlap on purpose: kModelSelected and kPathSelected get both a path and a box,
    // kPaths and kSimulating the path alone, kShapesOnly and kCommandActive the layer alone, and
    // kEmpty nothing.
    const bool path = state & (census::kWithPath);
    const bool model = state & census::kSelected;
    const bool shapes = state & (census::kShapesOnly | census::kCommandActive);
    // Long enough that the simulation runs on while a row is clicked.
    if (path) doc.AppendPath(test::MakePath(L"P", state == census::kSimulating ? 2000 : 12));
    if (model) {
      ModelObject box;
      box.uuID = L"B";
      box.name = L"四角";
      box.type = kModelBox;
      box.box.Size = {20, 10};
      box.box.Height = 5;
      BuildParametricModelFacets(box, GetViewerProfile().user.SceneSettings());
      box.CalcBoundsBox();
      doc.AppendModel(std::move(box));
    }
    if (shapes) {
      // Four lines joined end to end: a closed square of 60 by 60, from (0, 20) to (60, 80).
      doc.AppendShape(test::MakeLayer(
          L"L", {test::Line({0, 20, 0}, {60, 20, 0}), test::Line({60, 20, 0}, {60, 80, 0}),
                 test::Line({60, 80, 0}, {0, 80, 0}), test::Line({0, 80, 0}, {0, 20, 0})}));
      doc.RenumberShapeEntities();
    }
    doc.CalcBoundsBox();
    doc.RebuildObjectTree();
    for (const int code : {2, 8, 12}) doc.UpdateViewsWithHint(code);
    if (state & census::kSelected) {
      // The ids are those given above, "B" for the box and "P" for the path. The object is
      // selected in the view and in the pane, as each surface goes by its own selection.
      const wchar_t* id = state == census::kModelSelected ? L"B" : L"P";
      view.Selection().BeginObjectSelection();
      view.Selection().SelectObject(id);
      Objects().model().SelectItemById(id);
    }
    if (state == census::kSimulating) {
      // The slider is set before the start, so the run begins at this speed.
      Frame().speedSlider()->SetValue(1);
      view.Simulation().StartStop();
    }
    Idle();
    // Comes after Idle, because the click needs the ribbon button to have taken its enabled state.
    // A failed assertion leaves Enter alone, so the caller checks HasFatalFailure.
    if (state == census::kCommandActive) {
      ASSERT_TRUE(test::ClickRibbonButton(*Frame().ribbon(), 33050));
      ASSERT_NE(view.Selection().ActiveCommand(), nullptr);
    }
  }

  // Moves what `row` changes away from where its click puts it, so that the effect shows.
  void Perturb(const Row& row) {
    // An empty document without a name would already look like a new one, so it gets a name that
    // the command has to remove.
    if (row.effect == Effect::kNewDocument) {
      Doc().SetPathName(std::filesystem::path(u8"/data/セル.kqz"));
    }
    ViewCamera& camera = View().Camera();
    // A scale, centre and skewed matrix that the standard views do not produce, so that fit, zoom
    // or a view direction changes something even if the camera was already there.
    camera.SetScale(0.37);
    camera.SetCentre({123, 45, 6});
    Eigen::Matrix4d odd = Eigen::Matrix4d::Identity();
    odd(0, 1) = 0.25;
    camera.SetRotation(odd);
    UserDefaultSettings& user = GetViewerProfile().user;
    // −1 matches no menu item, so the row's setting starts unchecked and Seen can watch it become
    // checked.
    user.TransparentTool = user.TransparentModel = -1;
    user.CurrentMarkerSize = user.VectorMarkerSize = -1;
    // Two points forward from the start leave room in both directions: a reset or a step back
    // moves as visibly as a step on. A running simulation changes by itself and is left alone.
    if (row.effect == Effect::kSimulation && View().Simulation().CanStep() &&
        !View().Simulation().IsRunning()) {
      View().Simulation().NextPoint();
      View().Simulation().NextPoint();
    }
    // The tree is put into the opposite state first; collapsing a collapsed tree would leave the
    // count of expanded items unchanged.
    if (row.id == pane_cmd::kCollapse) Objects().model().ExpandAll();
    if (row.id == pane_cmd::kExpand) Objects().model().CollapseAll();
  }

  Outcome Click(const Row& row, bool expected);
  Outcome ClickMenu(const Row& row, const std::function<void()>& open);

  bool closeAsked_ = false;
  // Set to false by Click when a toolbar button lies beyond the pane's edge; the test then leaves
  // the effect unchecked.
  bool reachable_ = true;
  std::vector<int> delivered_;
};

// `open` brings the menu up, and the watch hands its items to the callback, which returns the one
// to click or null for none. Items are matched by caption and by being a sub-menu or not, not by
// id. A greyed item or a sub-menu is recorded but not clicked.
Outcome ViewerCensus::ClickMenu(const Row& row, const std::function<void()>& open) {
  Outcome outcome;
  test::PopupMenuWatch watch(Frame(), [&](const std::vector<test::ShownMenuItem>& items) {
    for (const test::ShownMenuItem& shown : items) {
      if (shown.label != row.caption || shown.subMenu != (row.where == Where::kSubMenu)) continue;
      outcome.present = true;
      outcome.enabled = shown.enabled;
      return shown.enabled && !shown.subMenu ? shown.item : nullptr;
    }
    // A lambda's return statements must agree on one type, so the null is cast to the pointer type
    // returned above.
    return static_cast<wxMenuItem*>(nullptr);
  });
  open();
  // The callback fills `outcome` while events are pumped, so the result may be returned only after
  // this wait.
  EXPECT_TRUE(qorm::test::PumpUntil([&] { return watch.opened > 0; })) << "no menu opened";
  return outcome;
}

// Finds the control where the row puts it, clicks it in the manner of its kind and reports what it
// met; the effect itself is judged by the caller. `expected` stands in for the enabled state where
// it can't be read from the control: for keys and for toolbar buttons out of reach.
Outcome ViewerCensus::Click(const Row& row, bool expected) {
  wxRibbonBar& ribbon = *Frame().ribbon();
  Outcome outcome;
  switch (row.where) {
    case Where::kRibbon: {
      outcome.present = test::RibbonBarWith(&ribbon, row.id) != nullptr;
      const RibbonItem* item = Frame().ribbonModel().Find(row.id);
      if (item != nullptr) {
        EXPECT_EQ(item->label, row.caption);
      }
      // ClickRibbonButton's result serves as the enabled state, so finding the button is kept as a
      // separate answer in `present`.
      outcome.enabled = outcome.present && test::ClickRibbonButton(ribbon, row.id);
      break;
    }
    case Where::kDropDown:
    case Where::kSubMenu:
      return ClickMenu(row, [&] {
        // The drop-down belongs to the parent button, so that button is clicked with the flag for
        // its menu, and the row's item is then looked for in what opens.
        EXPECT_TRUE(test::ClickRibbonButton(ribbon, row.parent, true)) << "no drop-down";
      });
    case Where::kHelpButton: {
      // The ribbon has the help button when its style flag is set, and it is not greyed, so
      // present and enabled are the same here. The click is sent as the ribbon's help event.
      outcome.present = (ribbon.GetWindowStyleFlag() & wxRIBBON_BAR_SHOW_HELP_BUTTON) != 0;
      outcome.enabled = outcome.present;
      if (outcome.enabled) {
        wxRibbonBarEvent help(wxEVT_RIBBONBAR_HELP_CLICK, ribbon.GetId());
        help.SetEventObject(&ribbon);
        ribbon.ProcessWindowEvent(help);
      }
      break;
    }
    case Where::kSlider:
      outcome.present = Frame().speedSlider() != nullptr;
      outcome.enabled = outcome.present && Frame().speedSlider()->IsEnabled();
      break;
    case Where::kQuickAccess: {
      qorm::mfc::CxQuickAccessBar& bar = QuickAccess();
      const auto& offered = bar.offered();
      const auto it = std::find_if(offered.begin(), offered.end(),
                                   [&](const auto& c) { return c.id == row.id; });
      outcome.present = it != offered.end() && it->label == row.caption;
      if (!outcome.present) break;
      const auto& shown = bar.shown();
      // A hidden command is added first, as a user would do, and stays on the bar for the rows
      // that follow.
      if (std::find(shown.begin(), shown.end(), row.id) == shown.end()) bar.Toggle(row.id);
      const std::size_t index =
          std::find(bar.shown().begin(), bar.shown().end(), row.id) - bar.shown().begin();
      // Buttons are taken as equally wide from the bar's left edge: with a width of 24, index 3 is
      // clicked at 3·24 + 12 = 84.
      const int button = QuickAccessButtonWidth();
      wxMouseEvent up(wxEVT_LEFT_UP);
      up.SetPosition(
          wxPoint(static_cast<int>(index) * button + button / 2, bar.GetClientSize().y / 2));
      up.SetEventObject(&bar);
      // Cleared right before the click, so the list holds what this click alone sent to the frame.
      // A greyed button sends nothing and a neighbour another id; either differs from the one id
      // expected.
      delivered_.clear();
      bar.GetEventHandler()->ProcessEvent(up);
      outcome.enabled = delivered_ == std::vector<int>{row.id};
      break;
    }
    case Where::kAppMenu:
      return ClickMenu(row, [&] {
        wxButton* button = Frame().ribbon()->GetApplicationButton();
        ASSERT_NE(button, nullptr) << "no application button";
        qorm::test::SendCommand(button, wxEVT_BUTTON);
      });
    case Where::kMenu119:
      return ClickMenu(row, [&] {
        CLumivaneVw& view = View();
        const wxPoint middle(view.GetClientSize().x / 2, view.GetClientSize().y / 2);
        for (const wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP}) {
          wxMouseEvent event(type);
          event.SetPosition(middle);
          event.SetEventObject(&view);
          view.GetEventHandler()->ProcessEvent(event);
        }
      });
    case Where::kKey: {
      outcome.present = true;
      // The simulator sends key strokes to the window with the focus, so the view must have it
      // before the key is pressed; the wait ends after 2 seconds.
      View().SetFocus();
      qorm::test::PumpUntil([] { return View().HasFocus(); }, 2000);
      wxUIActionSimulator keys;
      int mods = 0;
      // The table has flags of its own to stay free of wx headers; they are translated bit by bit
      // here.
      if (row.mods & census::kAlt) mods |= wxMOD_ALT;
      if (row.mods & census::kCtrl) mods |= wxMOD_CONTROL;
      if (row.mods & census::kShift) mods |= wxMOD_SHIFT;
      keys.Char(row.key, mods);
      // A key carries no state of its own: enabled is what the table says, and the effect
      // (or its absence) is checked below.
      outcome.enabled = expected;
      break;
    }
    case Where::kPaneMenu:
      return ClickMenu(row, [&] {
        // The default position is how wxWidgets marks a context menu asked for by keyboard, so the
        // menu belongs to the tree's current item and not to a mouse position.
        wxContextMenuEvent event(wxEVT_CONTEXT_MENU, Tree().GetId(), wxDefaultPosition);
        event.SetEventObject(&Tree());
        Tree().GetEventHandler()->ProcessEvent(event);
      });
    case Where::kPaneToolbar: {
      std::vector<wxAuiToolBar*> bars;
      AllBelow(&Objects(), bars);
      for (wxAuiToolBar* bar : bars) {
        for (int i = 0; i < static_cast<int>(bar->GetToolCount()); ++i) {
          wxAuiToolBarItem* tool = bar->FindToolByIndex(i);
          if (tool->GetLabel() != row.caption) continue;
          outcome.present = true;
          outcome.enabled = bar->GetToolEnabled(tool->GetId());
          if (!outcome.enabled) break;
          const wxRect rect = bar->GetToolRect(tool->GetId());
          // The first bar is wider than the pane's 200 pixels: its last tools lie beyond the
          // pane's edge, where no click reaches them (left as it is, see the census rows).
          const int paneWidth = Objects().GetClientSize().x;
          // Either a listed tool or one whose middle lies at or past the pane's right edge isn't
          // clicked. A tool out of reach that is not in the list fails the expectation, which
          // shows that the pane's layout has changed.
          if (IsOutOfReach(row.id) ||
              bar->ClientToScreen(Middle(rect)).x >= Objects().GetScreenRect().GetRight()) {
            EXPECT_TRUE(IsOutOfReach(row.id)) << "out of reach in a pane " << paneWidth << " wide";
            outcome.enabled = expected;
            reachable_ = false;
            break;
          }
          for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetPosition(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
            // The button counts as held during the press and as up at the release, as in real
            // mouse events.
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            event.SetEventObject(bar);
            bar->GetEventHandler()->ProcessEvent(event);
          }
          // The press may have captured the mouse; a capture left behind would draw later mouse
          // events to this bar.
          if (bar->HasCapture()) bar->ReleaseMouse();
        }
      }
      break;
    }
  }
  return outcome;
}

using ViewerCensusControls = qorm::test::UiTest;

// For each row of the group the state is built anew, so no row depends on what the one before it
// did. The order matters: state, perturbation, idle update, snapshot, dialog watch, click.
TEST_P(ViewerCensus, EveryControlFollowsItsRuleAndDoesItsPart) {
  const auto [state, group] = GetParam();
  for (const Row& row : census::kRows) {
    if (GroupOf(row.where) != group) continue;
    SCOPED_TRACE(Describe(row));
    Enter(state);
    if (HasFatalFailure()) return;
    Perturb(row);
    Idle();
    // Example: a kWithPath row has the bits 2, 8, 16 and 32. In kSimulating, 32, the result is
    // non-zero and the control should be enabled; in kEmpty, 1, it is 0.
    const bool expected = (row.enabledIn & state) != 0;
    // Taken after Perturb, so that the perturbation itself does not pass for the click's effect.
    const Snapshot was = Take(row.id);
    closeAsked_ = false;
    reachable_ = true;
    Dialogs dialogs;
    const Outcome outcome = Click(row, expected);
    ASSERT_TRUE(outcome.present) << "the window lacks this control";
    EXPECT_EQ(outcome.enabled, expected);
    // Takes a new snapshot at each call, because many effects arrive only after further events
    // have been handled.
    const auto effectSeen = [&] {
      return Seen(row.effect, was, Take(row.id), dialogs, closeAsked_);
    };
    if (!Observable(row.effect) || !reachable_) {
      // Nothing the click could change.
    } else if (outcome.enabled && expected) {
      EXPECT_TRUE(qorm::test::PumpUntil(effectSeen)) << "no effect";
    } else if (row.where == Where::kKey && row.effect != Effect::kNone) {
      // A fixed time: a greyed command's key must NOT do anything, so there is nothing to wait for.
      qorm::test::PumpEvents(50);
      EXPECT_FALSE(effectSeen()) << "a greyed command's key ran it";
    }
    // Windows opened by this click must be gone before the next row's Enter builds its state.
    dialogs.CloseWindows();
  }
}

// An empty caption matches any row with this place and id; drop-down items pass theirs, so for
// them the text is compared too.
bool InTable(Where where, int id, const std::wstring& caption = {}) {
  return std::any_of(census::kRows.begin(), census::kRows.end(), [&](const Row& row) {
    return row.where == where && row.id == id && (caption.empty() || caption == row.caption);
  });
}

// For menus and toolbars that are read by their labels; the id is not compared here.
bool CaptionInTable(Where where, const std::wstring& caption) {
  return std::any_of(census::kRows.begin(), census::kRows.end(),
                     [&](const Row& row) { return row.where == where && caption == row.caption; });
}

// Follows sub-menus to any depth; an item with items below it needs a kSubMenu row, a leaf a
// kDropDown row. Entries that are not buttons carry no command and are passed over. `parent` stays
// the ribbon button and serves the failure message.
void DropDownsInTable(const std::vector<RibbonItem>& items, int parent) {
  for (const RibbonItem& item : items) {
    if (item.kind != RibbonItem::Kind::kButton) continue;
    const Where where = item.subItems.empty() ? Where::kDropDown : Where::kSubMenu;
    EXPECT_TRUE(InTable(where, item.id, item.label)) << item.id << " below " << parent;
    DropDownsInTable(item.subItems, parent);
  }
}

// Every control of the window that carries a command has its row: the ribbon's buttons and
// drop-downs, the quick-access commands, the application menu, menu 119, the keys and the
// object pane's menu and toolbars.
TEST_F(ViewerCensusControls, EveryControlOfTheWindowIsInTheTable) {
  std::vector<wxRibbonButtonBar*> bars;
  AllBelow(Frame().ribbon(), bars);
  std::size_t buttons = 0;
  for (wxRibbonButtonBar* bar : bars) {
    for (std::size_t n = 0; n < bar->GetButtonCount(); ++n) {
      const int id = bar->GetItemId(bar->GetItem(n));
      ++buttons;
      EXPECT_TRUE(InTable(Where::kRibbon, id)) << id;
      if (const RibbonItem* item = Frame().ribbonModel().Find(id))
        DropDownsInTable(item->subItems, id);
    }
  }
  // Without a lower bound, a search that finds no bars would pass with nothing checked; the pane
  // menu's count below serves the same end.
  EXPECT_GT(buttons, 40u);
  for (const auto& command : QuickAccess().offered()) {
    EXPECT_TRUE(InTable(Where::kQuickAccess, command.id)) << command.id;
  }
  wxMenu appMenu;
  // The ribbon fills a menu made here, so the entries can be read without opening anything on
  // screen.
  Frame().ribbon()->FillApplicationMenu(appMenu);
  for (wxMenuItem* item : appMenu.GetMenuItems()) {
    const std::wstring label = item->GetItemLabelText().ToStdWstring();
    // The recent files follow the commands.
    if (item->IsSeparator() || label.find(L".path") != std::wstring::npos) continue;
    EXPECT_TRUE(CaptionInTable(Where::kAppMenu, label)) << label;
  }
  for (const int id : ContextMenu119()) EXPECT_TRUE(InTable(Where::kMenu119, id)) << id;
  for (const ViewAccelerator& key : ViewAccelerators()) {
    const int mods = (key.ctrl ? census::kCtrl : 0) | (key.shift ? census::kShift : 0) |
                     (key.alt ? census::kAlt : 0);
    // Id, key and modifiers must all match in one row, since a command may have several keys:
    // copying has Ctrl+C and Ctrl+Insert.
    EXPECT_TRUE(std::any_of(census::kRows.begin(), census::kRows.end(), [&](const Row& row) {
      return row.where == Where::kKey && row.id == key.command && row.key == key.key &&
             row.mods == mods;
    })) << key.command;
  }
  std::vector<wxAuiToolBar*> toolbars;
  AllBelow(&Objects(), toolbars);
  for (wxAuiToolBar* bar : toolbars) {
    for (int i = 0; i < static_cast<int>(bar->GetToolCount()); ++i) {
      wxAuiToolBarItem* tool = bar->FindToolByIndex(i);
      if (tool->GetKind() == wxITEM_SEPARATOR) continue;
      const std::wstring label = tool->GetLabel().ToStdWstring();
      EXPECT_TRUE(CaptionInTable(Where::kPaneToolbar, label)) << label;
    }
  }
  // Answers null for whatever is shown, so the menu is read through `seen` and none of its
  // commands runs.
  test::PopupMenuWatch watch(Frame(), [](const std::vector<test::ShownMenuItem>&) {
    return static_cast<wxMenuItem*>(nullptr);
  });
  wxContextMenuEvent event(wxEVT_CONTEXT_MENU, Tree().GetId(), wxDefaultPosition);
  event.SetEventObject(&Tree());
  Tree().GetEventHandler()->ProcessEvent(event);
  ASSERT_TRUE(qorm::test::PumpUntil([&] { return watch.opened > 0; }));
  EXPECT_GT(watch.seen.size(), 10u);
  for (const test::ShownMenuItem& item : watch.seen) {
    EXPECT_TRUE(CaptionInTable(Where::kPaneMenu, item.label)) << item.label;
  }
}

// Seven states by four groups make 28 cases, with names such as Empty_Ribbon or
// Simulating_ObjectPane.
INSTANTIATE_TEST_SUITE_P(
    States, ViewerCensus,
    ::testing::Combine(::testing::Values(census::kEmpty, census::kPaths, census::kShapesOnly,
                                         census::kModelSelected, census::kPathSelected,
                                         census::kSimulating, census::kCommandActive),
                       ::testing::Values(Group::kRibbon, Group::kToolbarAndMenu, Group::kView,
                                         Group::kObjectPane)),
    [](const auto& state_and_group) {
      return std::string(StateName(std::get<0>(state_and_group.param))) + "_" +
             GroupName(std::get<1>(state_and_group.param));
    });

}  // namespace
}  // namespace lumivane
