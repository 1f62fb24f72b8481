// Built with _GLIBCXX_DEBUG: the library's checked std::sort catches a comparator that is not
// a strict weak order, which a plain build would turn into a crash or a wrong order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "TorvekVestrel/core/catalog_document.h"

namespace {

using namespace vestrel;

TEST(CatalogSortDebug, ThousandRandomRecordsSortUnderCheckedAlgorithms) {
  static_assert(_GLIBCXX_DEBUG, "this test must be built in the library's debug mode");
  std::mt19937 random(20240105);
  const std::wstring pieces[] = {L"abc", L"ABC", L"Abc",        L"ロボット", L"ﾛﾎﾞｯﾄ",
                                 L"",    L"x",   L"\U0001F916", L"\uFF21",   L"20240105"};
  auto pick = [&] { return pieces[random() % std::size(pieces)] + pieces[random() % 3]; };
  std::vector<ComponentRecord> records(1000);
  for (ComponentRecord& r : records) {
    for (int column : {kColName, kColDescription, kColManufacturer, kColType, kColDate}) {
      r[column] = pick();
    }
  }
  for (int item : {0, 1, 2, 3, 4, 9, -1}) {
    for (int type : {0, 1}) {
      auto less = [item, type](const ComponentRecord& a, const ComponentRecord& b) {
        return Doc_compareRecords(a, b, item, type);
      };
      std::shuffle(records.begin(), records.end(), random);
      std::sort(records.begin(), records.end(), less);
      EXPECT_TRUE(std::is_sorted(records.begin(), records.end(), less)) << item << "/" << type;
      // Irreflexive and asymmetric over neighbours, transitive over triples.
      for (size_t i = 0; i + 2 < records.size(); ++i) {
        const auto& a = records[i];
        const auto& b = records[i + 1];
        const auto& c = records[i + 2];
        ASSERT_FALSE(less(a, a));
        ASSERT_FALSE(less(a, b) && less(b, a));
        ASSERT_FALSE(less(b, a)) << "sorted neighbours";
        if (less(a, b) && less(b, c)) {
          ASSERT_TRUE(less(a, c));
        }
      }
    }
  }
}

}  // namespace
