// A tool library in a temporary folder, and small record builders for the store's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvelle/store/corvelle.h"
#include "libQorm/string/code_page.h"
#include "libQorm/util/sqlite.h"
#include "tests/support/temp_dir.h"

namespace qorm::cnc::test {

class StoreTest : public ::testing::Test {
 protected:
  std::wstring LibraryPath() const { return (dir_ / "library.tdb").wstring(); }

  // Opens (and creates) the temporary library as the browser does.
  void OpenLibrary() { ASSERT_EQ(store_.OpenLibrary(LibraryPath()), 0); }

  // Runs SQL on a connection of its own, as another program would.
  static int RunSql(const std::wstring& path, const std::wstring& sql) {
    util::SQLite db;
    if (db.Open(path) != 0) return 1;
    return db.Execute(sql);
  }

  qorm::test::TempDir dir_;
  Corvelle store_;
};

inline Tool MakeTool(int type, double dia, const std::wstring& name = L"") {
  Tool tool;
  tool.TYPE = type;
  tool.DIA = dia;
  tool.NAME = name;
  return tool;
}

inline Holder MakeHolder(int type, int type2, const std::wstring& name = L"") {
  Holder holder;
  holder.TYPE = type;
  holder.TYPE2 = type2;
  holder.NAME = name;
  return holder;
}

template <class Record>
std::vector<std::wstring> Names(const std::vector<Record>& records) {
  std::vector<std::wstring> names;
  for (const Record& record : records) names.push_back(record.NAME);
  return names;
}

}  // namespace qorm::cnc::test
