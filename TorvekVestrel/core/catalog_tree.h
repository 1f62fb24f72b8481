// The component tree without its window: the nodes built from the document's rows, the
// statement each node runs, the new-items cut-off and the keyword search's statement.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "TorvekVestrel/core/catalog_db.h"
#include "TorvekVestrel/core/catalog_settings.h"
#include "TorvekVestrel/core/keyword_index.h"

namespace vestrel {

enum class TreeNodeKind { kAllItems, kNewItems, kCategoryGroup, kCategory, kMakerGroup, kMaker };

// One item of the tree: its kind, text, image (0 group, 1 item, 2 maker) and parent (an index
// into the node list, -1 for the root).
struct TreeNode {
  TreeNodeKind kind;
  std::wstring text;
  int image = 1;
  int parent = -1;
  friend bool operator==(const TreeNode&, const TreeNode&) = default;
};

// The tree's items in insertion order: all items, new items, the category group and its
// children, the maker group and its children. `selected` indexes `nodes` (-1: none).
struct CatalogTree {
  std::vector<TreeNode> nodes;
  int selected = -1;

  const TreeNode* Selected() const;
};

// The items for `records`: "すべてのアイテム (%d)" with the row count, under it "新着
// (掲載から%d日以内)" with `daysOnNewItem`, then "種別" and "メーカー" with one child per
// distinct trimmed Type and Manufacturer (sorted by UTF-16 code units, with case). The
// all-items node is selected.
CatalogTree Tree_build(const std::vector<ComponentRecord>& records, int daysOnNewItem);

// The distinct texts of `column`, each trimmed, sorted by code units.
std::vector<std::wstring> DistinctTrimmedTexts(const std::vector<ComponentRecord>& records,
                                               int column);

// The new-items cut-off: `now` minus `days` days, as local time written "%Y%m%d%H%M%S" and
// read as a number (0 when the time cannot be converted).
std::int64_t NewItemsCutoff(std::time_t now, int days);

// The statement a node runs when the mouse selects it: all rows, rows uploaded since the
// cut-off (DateUpload), rows of the node's Type or Manufacturer; nothing for a group node.
std::optional<CatalogStatement> Tree_nodeStatement(const TreeNode& node, std::int64_t cutoff);

// The statement that restores a node after its search text was cleared: as on selection,
// except that the new-items node selects by the import time Date.
std::optional<CatalogStatement> Tree_restoreStatement(const TreeNode& node, std::int64_t cutoff);

// True when the selected item may be searched: the all-items node, the new-items node, or a
// child of a group. False for the group nodes and when nothing is selected.
bool Tree_canSearch(const CatalogTree& tree);

// The columns the keyword search looks at: those of every switched-on group in the group
// order 0, 1, 2, 3, 5, 4 (group 0, Name, always).
std::vector<int> SearchColumns(const CatalogUserSettings& user);

// The keyword search within `node`: the text with half-width katakana folded to full width
// is searched as "%" + text + "%" in every column of SearchColumns, restricted to the node's
// Type or Manufacturer for a child of a group. Nothing for a group node.
std::optional<CatalogStatement> Tree_searchStatement(const TreeNode& node, const std::wstring& text,
                                                     const CatalogUserSettings& user);

// The same search as Tree_searchStatement's statement, as a request to the keyword index:
// the folded text, SearchColumns and the restriction. Nothing for a group node.
std::optional<KeywordSearch> Tree_keywordSearch(const TreeNode& node, const std::wstring& text,
                                                const CatalogUserSettings& user);

}  // namespace vestrel
