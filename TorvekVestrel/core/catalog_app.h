// The catalogue's commands over a small window facade: start-up decision, update, rebuild,
// settings, tree selection, keyword search and the search box's idle step.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "TorvekVestrel/core/catalog_document.h"
#include "TorvekVestrel/core/catalog_frame.h"
#include "TorvekVestrel/core/catalog_settings.h"
#include "TorvekVestrel/core/catalog_tree.h"
#include "TorvekVestrel/core/catalog_ui.h"
#include "libQorm/os/command_line_info.h"
#include "libQorm/util/version.h"

namespace vestrel {

// Texts of the commands.
inline constexpr wchar_t kUpdateDone[] = L"Torvek ヴェストレルの更新が完了しました";
inline constexpr wchar_t kNewComponentsQuestion[] =
    L"Torvek ヴェストレルに新しくコンポーネントが追加されました。\n更新しますか？";
inline constexpr wchar_t kNewComponentsHeading[] = L"お知らせ";
inline constexpr wchar_t kRebuildQuestion[] =
    L"ローカルデータベースを初期化してTorvek "
    L"ヴェストレルサーバーからすべてのコンポーネントをダウンロードします。\nよろしいですか？\n\n"
    L"【注意】\n有効なインターネット接続が必要です。";
inline constexpr wchar_t kNoNetwork[] = L"このコンピュータには有効なネットワーク接続がありません。";

// What the commands ask of the windows. Any member may be empty (nothing is shown; a missing
// question counts as its default answer, a missing setup dialog as Cancel).
struct CatalogAppUi {
  CatalogUi catalog;  // messages and the update's wait window
  // A Yes/No question; true for Yes. `defaultYes` names the default button.
  std::function<bool(const std::wstring& text, const std::wstring& heading, bool defaultYes)>
      question;
  std::function<void(bool busy)> wait_cursor;
  std::function<void()> tree_rebuilt;         // the tree's items follow CatalogApp::tree
  std::function<void()> refresh_list;         // View_refresh: the list shows doc.records
  std::function<void()> rebuild_image_lists;  // View_rebuildImageLists
  std::function<void(const std::wstring& text)> set_search_box;  // without searching
  std::function<void()> focus_search_box;
  // The setup dialog over the six icon sizes; true on OK (the sizes then hold its values).
  std::function<bool(IconSizes& sizes)> run_setup_dialog;
  // Runs at every statement the document runs (tests and benchmarks count them).
  std::function<void(const CatalogStatement&)> on_query;

  bool Ask(const std::wstring& text, const std::wstring& heading, bool defaultYes) const;
};

// The running catalogue: settings, document, tree and search box, the server's base address
// and the clock of the new-items node.
struct CatalogApp {
  explicit CatalogApp(CatalogSettings& s) : settings(s) {}

  CatalogSettings& settings;
  CTorvekVestrelDoc doc;
  CatalogTree tree;
  SearchBoxState search;
  CatalogAppUi ui;
  std::wstring baseUrl;
  std::function<std::time_t()> now = [] { return std::time(nullptr); };

  const qorm::filesystem::Path& Folder() const { return settings.user.DownloadPath; }
};

// The command line's switch R ("/R", "-R", "--R", any case): update at once, without asking.
qorm::os::CommandLineInfo CatalogCommandLine();
bool HasUpdateSwitch(const qorm::os::CommandLineInfo& commandLine);

// The start-up decision on the catalogue.
enum class StartupAction {
  kResetAndUpdate,  // the program is newer than the database: reset, note the version, update
  kUpdate,          // "/R", or a newer catalogue on the server that the user wants
  kShowCatalogue,   // rebuild the tree and refresh the list
};
// `program` newer than `dbVersion` by at least 1e-6 resets; else "/R" updates; else
// `serverIsNewer` (asked only here) and a Yes to `askUpdate` update; else nothing new.
StartupAction DecideStartup(const qorm::util::Version& program,
                            const qorm::util::Version& dbVersion, bool updateSwitch,
                            const std::function<bool()>& serverIsNewer,
                            const std::function<bool()>& askUpdate);

// Runs the decision on `app`, after removing what an update that did not end left in the
// download folder (RemoveUpdateLeftovers): the server check is App_checkServerVersion, the
// question kNewComponentsQuestion ("お知らせ", Yes default). DBVer becomes `program` after a
// reset.
StartupAction App_startupDecision(CatalogApp& app, const qorm::util::Version& program,
                                  bool updateSwitch);

// Update now: under the wait cursor the server update runs on the document's database, every
// row is loaded, the search box emptied without searching, the tree rebuilt and the list
// refreshed; kUpdateDone is shown when at least one package was fetched or removed. Returns
// the update's result.
int App_OnUpdateNow(CatalogApp& app);

// Rebuild: without a network kNoNetwork (warning); else the question kRebuildQuestion with
// No as default, and on Yes App_resetDb and App_OnUpdateNow. True when it ran.
bool App_OnRebuildDb(CatalogApp& app);

// The rebuild without question or update (Doc_rebuild under the wait cursor), then the
// list's image lists rebuilt and the list refreshed. The tree keeps its items.
void App_resetDb(CatalogApp& app);

// Settings: the setup dialog over the six icon sizes; on OK they are copied back and the
// image lists rebuilt and the list refreshed. A Cancel keeps the sizes.
bool App_OnSettings(CatalogApp& app);

// Rebuilds the tree from the document's rows (the all-items node selected, nothing run).
void Tree_rebuild(CatalogApp& app);

// A selection change of the tree to `index`. Only a mouse change to another item runs
// anything: the search box is emptied (MainFrame_clearSearch 0), the node's statement runs
// and the list is refreshed; a group node runs nothing. Every change moves the selection.
void Tree_OnSelChanged(CatalogApp& app, int index, bool byMouse);

// The keyword search of `text` within the selected node; nothing for a group node.
void Tree_search(CatalogApp& app, const std::wstring& text);

// Runs the selected node's own statement again (the new-items node by import time).
void Tree_restoreFilter(CatalogApp& app);

// Empties the search box without searching; focus 0 also empties searchText, focus 1 puts
// the keyboard focus into the box. lastSearch stays.
void MainFrame_clearSearch(CatalogApp& app, int focus);

// The search box's idle check with the box's current text: a search or a restore when the
// text changed since the last one ran.
void MainFrame_onIdleSearch(CatalogApp& app, const std::wstring& boxText);

// A search-group button (1-5): toggles the group and, when the box is not empty, searches
// again with its text. Group 0 stays on.
void MainFrame_toggleSearchGroup(CatalogApp& app, int group);

}  // namespace vestrel
