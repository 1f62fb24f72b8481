// Timed driver of the catalogue's keyword search over a generated catalogue:
//
//   keyword_search_bench [FOLDER]
//
// Writes 5,000 generated components (fixed seed: Japanese and Latin texts of realistic
// length, a dozen makers, the seven categories) into FOLDER/_catalog.db (a new temporary
// folder when none is given), then runs the search of each word from the all-items node,
// with the default field groups and with all groups, 20 times each, each run as a first
// keystroke (no earlier answer to narrow): the query (the keyword index's answer, or the
// statement and its rows where the index cannot answer) and the list sort are timed apart.
// Prints median and worst in ms and the rows. Every row is loaded once before the searches,
// as the program does at start-up (its time is printed too).

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "TorvekVestrel/core/catalog_document.h"
#include "TorvekVestrel/core/catalog_tree.h"
#include "bench/vestrel/component_generator.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/string/code_page.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace vestrel;
using vestrel::bench::MakeComponent;

namespace {

constexpr int kComponents = 5000;
constexpr int kRuns = 20;

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

struct Figures {
  double median, worst;
};

Figures Summarise(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
  fs::path folder;
  if (argc > 1) {
    folder = argv[1];
  } else {
    std::string pattern = (fs::temp_directory_path() / "keyword_search_bench.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    folder = pattern;
  }
  fs::remove(folder / "_catalog.db");
  CTorvekVestrelDoc doc;
  CTorvekVestrelDoc filled;
  CatalogUserSettings user;
  if (CatalogDB_open(filled.db, qorm::filesystem::PathToWide(folder)) != 0) {
    std::fprintf(stderr, "cannot open %s\n", (folder / "_catalog.db").c_str());
    return 1;
  }
  std::mt19937 random(59);
  const auto fill_start = Clock::now();
  filled.db.Connection().Execute(L"BEGIN");
  for (int n = 0; n < kComponents; ++n) {
    if (CatalogDB_execute(filled.db, InsertComponent(MakeComponent(n, random))) != 0) return 1;
  }
  filled.db.Connection().Execute(L"COMMIT");
  filled.db.Connection().Close();
  std::printf("catalogue: %d components in %s (%.0f ms to write)\n", kComponents, folder.c_str(),
              Ms(fill_start));

  // The program loads every row at start-up, before any search (into the list and the
  // keyword index): so does the driver, once.
  const auto load_start = Clock::now();
  if (Doc_openDb(doc, qorm::filesystem::PathToWide(folder), user, {}) != 0) return 1;
  std::printf("start-up read of every row: %.1f ms\n", Ms(load_start));

  const TreeNode all{TreeNodeKind::kAllItems, L"", 1, -1};
  const wchar_t* const words[] = {L"r", L"ro", L"rob", L"溶接", L"ﾛﾎﾞｯﾄ", L"zzqxv", L"-"};
  const wchar_t* const labels[] = {
      L"r", L"ro", L"rob", L"溶接 (Japanese)", L"ﾛﾎﾞｯﾄ (half-width)", L"zzqxv (none)", L"- (all)"};
  struct Groups {
    const char* name;
    std::map<int, int> flags;
  };
  const Groups group_sets[] = {
      {"default groups (0,1,2,3,5)", CatalogUserSettings{}.FilterItem},
      {"all groups (0-5)", {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
  };
  double overall_worst = 0;
  for (const Groups& groups : group_sets) {
    user.FilterItem = groups.flags;
    std::printf("\n%s, %zu columns; ms over %d runs\n", groups.name, SearchColumns(user).size(),
                kRuns);
    std::printf("%-22s %6s %9s %9s %9s %9s %9s\n", "word", "rows", "query med", "query max",
                "sort med", "sort max", "total max");
    for (size_t w = 0; w < std::size(words); ++w) {
      std::vector<double> query_ms, sort_ms, total_ms;
      size_t rows = 0;
      for (int run = 0; run < kRuns; ++run) {
        // A word unrelated to the timed one first, so that every run searches all rows as
        // a first keystroke does, instead of narrowing the same word's last answer.
        const auto unrelated = Tree_keywordSearch(all, L"\x2603\x2603", user);
        std::vector<ComponentRecord> scratch;
        doc.keywords.Search(doc.db, *unrelated, scratch);
        const auto start = Clock::now();
        // As Doc_search does: the keyword index, else the statement.
        const auto search = Tree_keywordSearch(all, words[w], user);
        const auto statement = Tree_searchStatement(all, words[w], user);
        if (!search || !statement) return 1;
        if (doc.keywords.Search(doc.db, *search, doc.records) != KeywordIndex::Answer::kAnswered &&
            CatalogDB_select(doc.db, *statement, doc.records) != 0) {
          return 1;
        }
        const double q = Ms(start);
        const auto sort_start = Clock::now();
        Doc_sort(doc, user);
        const double s = Ms(sort_start);
        query_ms.push_back(q);
        sort_ms.push_back(s);
        total_ms.push_back(q + s);
        rows = doc.records.size();
      }
      const Figures q = Summarise(query_ms), s = Summarise(sort_ms), t = Summarise(total_ms);
      overall_worst = std::max(overall_worst, t.worst);
      std::printf("%-22s %6zu %9.2f %9.2f %9.2f %9.2f %9.2f\n",
                  qorm::string::WideToUtf8(labels[w]).c_str(), rows, q.median, q.worst, s.median,
                  s.worst, t.worst);
    }
  }
  std::printf("\nworst search (query + sort): %.2f ms (goal: under 50 ms)\n", overall_worst);
  return 0;
}
