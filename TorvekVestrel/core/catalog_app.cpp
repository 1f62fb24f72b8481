/*
 * Carries out the catalogue program's commands on one CatalogApp, which holds the document, the
 * settings, the tree and the search state. The window is reached only through the callbacks in
 * app.ui, and the ones called here directly may be left empty. Startup, update and rebuild refill
 * the document and then build the tree from its records, so that order matters. Selecting a node,
 * searching and restoring run a statement derived from the selected node and then refresh the
 * list.
 */
#include "TorvekVestrel/core/catalog_app.h"

#include "TorvekVestrel/core/catalog_update.h"
#include "libQorm/os/network.h"

namespace vestrel {

namespace {

// The wait cursor for one command.
class WaitCursor {
 public:
  // Switches the cursor on here and off in the destructor, so it is restored on every way out of
  // the command, an exception included. Only a reference is kept, so the callbacks must outlive
  // this object.
  explicit WaitCursor(const CatalogAppUi& ui) : ui_(ui) {
    if (ui_.wait_cursor) ui_.wait_cursor(true);
  }
  ~WaitCursor() {
    if (ui_.wait_cursor) ui_.wait_cursor(false);
  }
  // A copy would switch the cursor off a second time, possibly while the command is still running.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  const CatalogAppUi& ui_;
};

void Notify(const std::function<void()>& f) {
  if (f) f();
}

void RunQuery(CatalogApp& app, const CatalogStatement& statement) {
  if (app.ui.on_query) app.ui.on_query(statement);
  Doc_query(app.doc, statement, app.settings.user);
  Notify(app.ui.refresh_list);
}

// Worked out from app.now() at each call, so the limit for new items moves on while the program
// stays open.
std::int64_t Cutoff(const CatalogApp& app) {
  return NewItemsCutoff(app.now(), app.settings.system.NumberOfDaysOnNewItem);
}

}  // namespace

bool CatalogAppUi::Ask(const std::wstring& text, const std::wstring& heading,
                       bool defaultYes) const {
  // Without a question callback the default stands as the answer: the update offer at startup
  // counts as accepted, the rebuild question as declined.
  return question ? question(text, heading, defaultYes) : defaultYes;
}

qorm::os::CommandLineInfo CatalogCommandLine() {
  return qorm::os::CommandLineInfo({L"R"});
}

bool HasUpdateSwitch(const qorm::os::CommandLineInfo& commandLine) {
  return commandLine.HasOption(L"R") != 0;
}

StartupAction DecideStartup(const qorm::util::Version& program,
                            const qorm::util::Version& dbVersion, bool updateSwitch,
                            const std::function<bool()>& serverIsNewer,
                            const std::function<bool()>& askUpdate) {
  // The order sets the priority. A program newer than the database wins even over the update
  // switch: 2.1 against 2.0 resets without contacting the server. The server is asked only when
  // neither case applies, and the user only when the server has something newer.
  if (program.Compare(dbVersion) > 0) return StartupAction::kResetAndUpdate;
  if (updateSwitch) return StartupAction::kUpdate;
  if (serverIsNewer && serverIsNewer() && askUpdate && askUpdate()) return StartupAction::kUpdate;
  return StartupAction::kShowCatalogue;
}

StartupAction App_startupDecision(CatalogApp& app, const qorm::util::Version& program,
                                  bool updateSwitch) {
  RemoveUpdateLeftovers(app.Folder());
  const StartupAction action = DecideStartup(
      program, app.settings.user.DBVer, updateSwitch,
      [&app] { return App_checkServerVersion(app.Folder(), app.baseUrl); },
      [&app] { return app.ui.Ask(kNewComponentsQuestion, kNewComponentsHeading, true); });
  switch (action) {
    case StartupAction::kResetAndUpdate:
      App_resetDb(app);
      // Records the program's version so that the comparison in DecideStartup no longer finds the
      // program newer; otherwise the next start would reset again.
      app.settings.user.DBVer = program;
      App_OnUpdateNow(app);
      break;
    case StartupAction::kUpdate:
      App_OnUpdateNow(app);
      break;
    case StartupAction::kShowCatalogue:
      Tree_rebuild(app);
      Notify(app.ui.refresh_list);
      break;
  }
  return action;
}

int App_OnUpdateNow(CatalogApp& app) {
  WaitCursor wait(app.ui);
  const int changed =
      CatalogDB_updateFromServer(app.doc.db, app.Folder(), app.baseUrl, app.ui.catalog);
  if (app.ui.on_query) app.ui.on_query(SelectAllComponents());
  // Loads all components again after the update, whatever was listed before. It must come before
  // Tree_rebuild, which counts on the document's records being current.
  Doc_query(app.doc, SelectAllComponents(), app.settings.user);
  MainFrame_clearSearch(app, 0);
  Tree_rebuild(app);
  Notify(app.ui.refresh_list);
  // The closing message appears only when something changed; a result of 0 or below still
  // refreshes tree and list but shows no message here.
  if (changed >= 1) app.ui.catalog.Message(kUpdateDone, L"", MessageKind::kInformation);
  return changed;
}

bool App_OnRebuildDb(CatalogApp& app) {
  // Checked before the question and the reset, so without a network the existing database is left
  // alone.
  if (!qorm::os::IsNetworkAvailable()) {
    app.ui.catalog.Message(kNoNetwork, L"", MessageKind::kWarning);
    return false;
  }
  if (!app.ui.Ask(kRebuildQuestion, L"", false)) return false;
  App_resetDb(app);
  // The count of changes is not passed on: true means that the rebuild was confirmed and run.
  App_OnUpdateNow(app);
  return true;
}

void App_resetDb(CatalogApp& app) {
  WaitCursor wait(app.ui);
  Doc_rebuild(app.doc, app.Folder(), app.settings.user, app.ui.catalog);
  Notify(app.ui.rebuild_image_lists);
  Notify(app.ui.refresh_list);
}

bool App_OnSettings(CatalogApp& app) {
  // The dialog works on a local copy, so a cancel leaves the stored sizes untouched. A missing
  // dialog callback counts as a cancel.
  IconSizes sizes = GetIconSizes(app.settings.user);
  if (!app.ui.run_setup_dialog || !app.ui.run_setup_dialog(sizes)) return false;
  SetIconSizes(app.settings.user, sizes);
  Notify(app.ui.rebuild_image_lists);
  Notify(app.ui.refresh_list);
  return true;
}

void Tree_rebuild(CatalogApp& app) {
  app.tree = Tree_build(app.doc.records, app.settings.system.NumberOfDaysOnNewItem);
  Notify(app.ui.tree_rebuilt);
}

void Tree_OnSelChanged(CatalogApp& app, int index, bool byMouse) {
  const bool changed = index != app.tree.selected;
  // Recorded before the early return, so a selection made without the mouse still becomes the node
  // that later searches use. Only a mouse selection of a different node runs a query.
  app.tree.selected = index;
  if (!byMouse || !changed) return;
  const TreeNode* node = app.tree.Selected();
  if (node == nullptr) return;
  const auto statement = Tree_nodeStatement(*node, Cutoff(app));
  if (!statement) return;
  // Cleared only once the node is known to have a statement; a node without one leaves both list
  // and search text as they are.
  MainFrame_clearSearch(app, 0);
  RunQuery(app, *statement);
}

void Tree_search(CatalogApp& app, const std::wstring& text) {
  const TreeNode* node = app.tree.Selected();
  if (node == nullptr) return;
  const auto search = Tree_keywordSearch(*node, text, app.settings.user);
  const auto statement = Tree_searchStatement(*node, text, app.settings.user);
  // Both forms of the search are needed, so when either is absent the list keeps its present
  // contents.
  if (!search || !statement) return;
  if (app.ui.on_query) app.ui.on_query(*statement);
  Doc_search(app.doc, *search, *statement, app.settings.user);
  Notify(app.ui.refresh_list);
}

void Tree_restoreFilter(CatalogApp& app) {
  const TreeNode* node = app.tree.Selected();
  if (node == nullptr) return;
  const auto statement = Tree_restoreStatement(*node, Cutoff(app));
  if (statement) RunQuery(app, *statement);
}

void MainFrame_clearSearch(CatalogApp& app, int focus) {
  if (app.ui.set_search_box) app.ui.set_search_box(L"");
  // Focus 0 forgets the stored search text as well as emptying the box. Focus 1 keeps the stored
  // text, so the next idle step is still given the old search beside the empty box.
  if (focus == 0) app.search.searchText.clear();
  if (focus == 1) Notify(app.ui.focus_search_box);
}

void MainFrame_onIdleSearch(CatalogApp& app, const std::wstring& boxText) {
  switch (MainFrame_searchStep(app.search, boxText)) {
    case SearchStep::kSearch:
      // Searches for the text held in app.search, not for boxText, so later repeats such as the
      // one in MainFrame_toggleSearchGroup use the same words.
      Tree_search(app, app.search.searchText);
      break;
    case SearchStep::kRestore:
      Tree_restoreFilter(app);
      break;
    case SearchStep::kNothing:
      break;
  }
}

void MainFrame_toggleSearchGroup(CatalogApp& app, int group) {
  // Valid groups run from 1 to kFilterGroupCount - 1; 0 is refused like any other number outside
  // that range.
  if (group < 1 || group >= kFilterGroupCount) return;
  int& flag = app.settings.user.FilterItem[group];
  // Only an exact 1 turns into 0; 0 or any other stored value becomes 1.
  flag = flag == 1 ? 0 : 1;
  // The flags are part of the user settings a search is built from, so an active search is run
  // again to show their effect.
  if (!app.search.searchText.empty()) Tree_search(app, app.search.searchText);
}

}  // namespace vestrel
