/*
 * Builds the tree of categories and makers from the records and turns a chosen node into the
 * statement that fills the list. The nodes lie in one flat vector and refer to their parent by
 * index. A plain selection and a restore share NodeStatement, while a search goes through
 * Tree_keywordSearch for its columns and restriction and then to SelectComponentsMatching for the
 * SQL. The two group headings give no statement on any of these paths, so callers must handle an
 * empty result.
 */
#include "TorvekVestrel/core/catalog_tree.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "TorvekVestrel/core/catalog_document.h"
#include "libQorm/string/katakana.h"
#include "libQorm/string/string_helpers.h"

namespace vestrel {

namespace {

// The columns of each search group, in the group's column order.
const std::vector<int>& GroupColumns(int group) {
  // Indexed without a check, so the group must be 0-5. No column stands in two groups, so joined
  // groups hold no duplicates.
  static const std::vector<int> kGroups[kFilterGroupCount] = {
      {kColName},
      {kColDescription, kColTags, kColComment, kColRobotType, kColRobotPurpose, kColPositioner_Type,
       kColSpindleType, kColSpindlePurpose, kColTorchType, kColTorchApplication, kColGripperType},
      {kColManufacturer, kColManufacturerSynonym},
      {kColType, kColTypeSynonym},
      {kColDateUpload},
      {kColRobotMaxPayload, kColRobotReach, kColRobotAccuracy, kColPositionerMaxPayload,
       kColPositionerRange1, kColPositionerRange2, kColPositionerLength, kColPositionerStroke,
       kColSpindleToolAttachment, kColSpindleCoolingType, kColSpindleOutputPower,
       kColSpindleShaftRunout, kColTorchShield, kColTorchTorchAngle, kColTorchCompatibleRobot,
       kColGripperAirPressure, kColGripperStroke, kColGripperGrippingForce, kColGripperAccuracy},
  };
  return kGroups[group];
}

// The statement of a node as its selection or its restore runs it.
std::optional<CatalogStatement> NodeStatement(const TreeNode& node, std::int64_t cutoff,
                                              bool byImportTime) {
  switch (node.kind) {
    case TreeNodeKind::kAllItems:
      return SelectAllComponents();
    case TreeNodeKind::kNewItems:
      // A restore filters the new items by Date, a selection by DateUpload, so the same node can
      // list different records in the two cases.
      return byImportTime ? SelectComponentsDatedSince(cutoff)
                          : SelectComponentsUploadedSince(cutoff);
    case TreeNodeKind::kCategory:
      return SelectComponentsOfType(node.text);
    case TreeNodeKind::kMaker:
      return SelectComponentsOfManufacturer(node.text);
    case TreeNodeKind::kCategoryGroup:
    case TreeNodeKind::kMakerGroup:
      return std::nullopt;
  }
  // Reached only by a value outside the listed kinds.
  return std::nullopt;
}

}  // namespace

// The pointer leads into the vector and holds only until nodes are added or removed.
const TreeNode* CatalogTree::Selected() const {
  if (selected < 0 || selected >= static_cast<int>(nodes.size())) return nullptr;
  return &nodes[static_cast<size_t>(selected)];
}

std::vector<std::wstring> DistinctTrimmedTexts(const std::vector<ComponentRecord>& records,
                                               int column) {
  std::unordered_set<std::wstring> seen;
  std::vector<std::wstring> texts;
  for (const ComponentRecord& record : records) {
    // Trimming comes before the comparison, so texts that differ just in outer blanks count as
    // one. An empty text is kept like any other and becomes a node.
    std::wstring text(qorm::string::Trim(record[column]));
    // The set takes its own copy, so the text can be moved into the result afterwards.
    if (seen.insert(text).second) texts.push_back(std::move(text));
  }
  // The texts stand in the order of the records until here; sorting makes the result independent
  // of that order.
  std::sort(texts.begin(), texts.end(), [](const std::wstring& a, const std::wstring& b) {
    return CompareCodeUnits(a, b) < 0;
  });
  return texts;
}

// With two types and three makers the nodes are: 0 all items, 1 new items below it, 2 the category
// heading, 3-4 the types, 5 the maker heading, 6-8 the makers.
CatalogTree Tree_build(const std::vector<ComponentRecord>& records, int daysOnNewItem) {
  CatalogTree tree;
  tree.nodes.push_back({TreeNodeKind::kAllItems,
                        L"すべてのアイテム (" + std::to_wstring(records.size()) + L")", 1, -1});
  tree.nodes.push_back({TreeNodeKind::kNewItems,
                        L"新着 (掲載から" + std::to_wstring(daysOnNewItem) + L"日以内)", 1, 0});
  auto add_group = [&](TreeNodeKind group, const wchar_t* text, TreeNodeKind child, int column,
                       int image) {
    // Taken before the heading is added, so it is the heading's own index. An index stays valid
    // when the vector grows, where a pointer might not.
    const int parent = static_cast<int>(tree.nodes.size());
    tree.nodes.push_back({group, text, 0, -1});
    for (std::wstring& value : DistinctTrimmedTexts(records, column)) {
      tree.nodes.push_back({child, std::move(value), image, parent});
    }
  };
  add_group(TreeNodeKind::kCategoryGroup, L"種別", TreeNodeKind::kCategory, kColType, 1);
  add_group(TreeNodeKind::kMakerGroup, L"メーカー", TreeNodeKind::kMaker, kColManufacturer, 2);
  tree.selected = 0;
  return tree;
}

// Gives local time as one number: 15 May 2000, 08:30:05, with 5 days gives 20000510083005. Days
// count as 24 hours each, so a clock change in between shifts the hour.
std::int64_t NewItemsCutoff(std::time_t now, int days) {
  const std::time_t when = now - static_cast<std::time_t>(days) * 24 * 3600;
  std::tm local{};
  // On failure the cutoff is 0, which is earlier than any real date, instead of an error.
  // localtime_r fills the local struct, not a buffer shared with other callers.
  if (localtime_r(&when, &local) == nullptr) return 0;
  char text[32];
  if (std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local) == 0) return 0;
  return std::strtoll(text, nullptr, 10);
}

std::optional<CatalogStatement> Tree_nodeStatement(const TreeNode& node, std::int64_t cutoff) {
  return NodeStatement(node, cutoff, false);
}

std::optional<CatalogStatement> Tree_restoreStatement(const TreeNode& node, std::int64_t cutoff) {
  return NodeStatement(node, cutoff, true);
}

// Agrees with Tree_keywordSearch, which gives no search for the two headings; no selection counts
// as not searchable too.
bool Tree_canSearch(const CatalogTree& tree) {
  const TreeNode* node = tree.Selected();
  return node != nullptr && node->kind != TreeNodeKind::kCategoryGroup &&
         node->kind != TreeNodeKind::kMakerGroup;
}

std::vector<int> SearchColumns(const CatalogUserSettings& user) {
  std::vector<int> columns;
  // Group 5 comes before 4, which puts DateUpload last. Group 0 is taken whatever its flag, so the
  // list is never empty; for the others a flag other than 1 means off. The default flags give 35
  // columns, without DateUpload.
  for (int group : {0, 1, 2, 3, 5, 4}) {
    if (group != 0 && user.Filter(group) != 1) continue;
    const std::vector<int>& more = GroupColumns(group);
    columns.insert(columns.end(), more.begin(), more.end());
  }
  return columns;
}

std::optional<KeywordSearch> Tree_keywordSearch(const TreeNode& node, const std::wstring& text,
                                                const CatalogUserSettings& user) {
  // Starts unrestricted, with -1 as the column. Only the typed text is converted to full-width
  // katakana; a node's text goes into the restriction as it is.
  KeywordSearch search{SearchColumns(user), qorm::string::ToFullWidthKatakana(text), -1, {}};
  switch (node.kind) {
    case TreeNodeKind::kAllItems:
    // No cutoff is carried along, so a search at the new-items node covers the whole catalogue.
    case TreeNodeKind::kNewItems:
      return search;
    case TreeNodeKind::kCategory:
      search.restrictColumn = kColType;
      search.restrictValue = node.text;
      return search;
    case TreeNodeKind::kMaker:
      search.restrictColumn = kColManufacturer;
      search.restrictValue = node.text;
      return search;
    case TreeNodeKind::kCategoryGroup:
    case TreeNodeKind::kMakerGroup:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<CatalogStatement> Tree_searchStatement(const TreeNode& node, const std::wstring& text,
                                                     const CatalogUserSettings& user) {
  const std::optional<KeywordSearch> search = Tree_keywordSearch(node, text, user);
  if (!search) return std::nullopt;
  // The percent signs on both sides let the text match anywhere within a column.
  return SelectComponentsMatching(search->columns, L"%" + search->text + L"%",
                                  search->restrictColumn, search->restrictValue);
}

}  // namespace vestrel
