// Fuzz target: the keyword search box's text and the package texts the property dialog and
// the list show. The first byte chooses the search groups and the tree node; the rest is the
// text (UTF-8). The search runs against a small in-memory catalogue, which must keep its rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TorvekVestrel/core/catalog_document.h"
#include "TorvekVestrel/core/catalog_frame.h"
#include "TorvekVestrel/core/catalog_tree.h"
#include "libQorm/string/code_page.h"

namespace {

vestrel::CCatalogDB& Catalogue() {
  static vestrel::CCatalogDB db;
  static const bool ready = [] {
    if (db.Connection().Open(L":memory:") != 0) return false;
    if (db.Connection().Execute(vestrel::CatalogCreateTableSql()) != 0) return false;
    for (int n = 0; n < 4; ++n) {
      vestrel::ComponentRecord r;
      r[vestrel::kColID] = L"ID" + std::to_wstring(n);
      r[vestrel::kColName] = L"ロボット R-" + std::to_wstring(n);
      r[vestrel::kColFilename] = L"P" + std::to_wstring(n);
      r[vestrel::kColManufacturer] = n % 2 ? L"Acme" : L"ABB";
      r[vestrel::kColType] = L"ロボット";
      if (vestrel::CatalogDB_execute(db, vestrel::InsertComponent(r)) != 0) return false;
    }
    return true;
  }();
  if (!ready) std::abort();
  return db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::wstring text =
      qorm::string::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  vestrel::CatalogUserSettings user;
  for (int group = 1; group < vestrel::kFilterGroupCount; ++group) {
    user.FilterItem[group] = (choice >> group) & 1;
  }
  static const vestrel::TreeNode kNodes[] = {
      {vestrel::TreeNodeKind::kAllItems, L"", 1, -1},
      {vestrel::TreeNodeKind::kNewItems, L"", 1, 0},
      {vestrel::TreeNodeKind::kCategory, L"ロボット", 1, 2},
      {vestrel::TreeNodeKind::kMaker, L"Acme", 2, 3},
  };
  const auto statement = vestrel::Tree_searchStatement(kNodes[choice & 3], text, user);
  std::vector<vestrel::ComponentRecord> records;
  if (statement) vestrel::CatalogDB_select(Catalogue(), *statement, records);
  vestrel::CatalogDB_select(Catalogue(), vestrel::SelectComponentsOfManufacturer(text), records);
  if (vestrel::CatalogDB_select(Catalogue(), vestrel::SelectAllComponents(), records) != 0 ||
      records.size() != 4) {
    std::abort();  // a search text changed the catalogue
  }
  vestrel::ComponentRecord shown;
  shown[vestrel::kColComment] = text;
  shown[vestrel::kColDateUpload] = text;
  shown[vestrel::kColTypeOrg] = text;
  vestrel::CommentText(text);
  vestrel::PropertyRows(shown);
  vestrel::ListInfoTip(shown);
  vestrel::PropertyLinkOf(text);
  return 0;
}
