// Timed driver of the catalogue's keyword search over a generated catalogue:
//
//   keyword_search_bench [FOLDER]
//
// Writes 5,000 generated components (fixed seed: Japanese and Latin texts of realistic
// length, a dozen makers, the seven categories) into FOLDER/_catalog.db (a new temporary
// folder when none is given), then runs the search of each word from the all-items node,
// with the default field groups and with all groups, 20 times each: the query (statement
// and rows) and the list sort are timed apart. Prints median and worst in ms and the rows.
// Every row is loaded once before the searches, as the program does at start-up.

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
#include "libQorm/string/code_page.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace vestrel;

namespace {

constexpr int kComponents = 5000;
constexpr int kRuns = 20;

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

struct Kind {
  const wchar_t* type;
  const wchar_t* type_org;
  const wchar_t* prefix;
  const wchar_t* synonyms;
};

const Kind kKinds[] = {
    {L"ロボット", L"robot", L"R", L"ロボット robot マニピュレータ"},
    {L"ポジショナ", L"pos_rotational", L"P", L"ポジショナ positioner 回転"},
    {L"レール", L"pos_translational", L"T", L"レール rail 走行軸"},
    {L"スピンドル", L"spindle", L"S", L"スピンドル spindle 主軸"},
    {L"トーチ", L"torch", L"W", L"トーチ torch 溶接"},
    {L"グリッパー", L"gripper", L"G", L"グリッパー gripper ハンド"},
    {L"その他", L"Unknown", L"X", L""},
};

const wchar_t* const kMakers[] = {L"ファナック", L"安川電機",         L"川崎重工業", L"不二越",
                                  L"ダイヘン",   L"デンソー",         L"ABB",        L"KUKA",
                                  L"Staubli",    L"Universal Robots", L"Comau",      L"Acme"};

const wchar_t* const kWords[] = {
    L"高速", L"高精度",   L"溶接",       L"搬送",         L"パレタイジング", L"組立",
    L"塗装", L"研削",     L"バリ取り",   L"ハンドリング", L"compact",        L"heavy duty",
    L"arc",  L"spot",     L"high speed", L"long reach",   L"cleanroom",      L"food grade",
    L"中空", L"防塵防滴", L"省スペース", L"可搬",         L"軽量",           L"大型"};

// One generated component: names like "R-2000iC/165F", descriptions of two or three phrases,
// specification texts with units.
ComponentRecord MakeComponent(int n, std::mt19937& random) {
  auto pick = [&random](auto& list) { return list[random() % std::size(list)]; };
  const Kind& kind = kKinds[random() % std::size(kKinds)];
  ComponentRecord r;
  const std::wstring model = std::wstring(kind.prefix) + L"-" + std::to_wstring(1000 + n) + L"i" +
                             static_cast<wchar_t>(L'A' + random() % 6) + L"/" +
                             std::to_wstring(5 + random() % 400);
  r[kColID] = L"ID-" + std::to_wstring(n);
  r[kColName] = model;
  r[kColFilename] = L"PKG_" + std::to_wstring(n);
  r[kColDescription] = std::wstring(pick(kWords)) + L" " + pick(kWords) + L"用 " + kind.type +
                       L"、" + pick(kWords) + L" model";
  r[kColManufacturer] = pick(kMakers);
  r[kColManufacturerSynonym] = r[kColManufacturer] + L" maker";
  r[kColType] = kind.type;
  r[kColTypeOrg] = kind.type_org;
  r[kColTypeSynonym] = kind.synonyms;
  r[kColDate] = L"20240" + std::to_wstring(1 + random() % 9) + L"1512" + L"0000";
  r[kColDateUpload] = L"2023" + std::to_wstring(10 + random() % 3) + L"01";
  r[kColRevision] = std::to_wstring(1 + random() % 9);
  r[kColURL] = L"https://example.com/" + model;
  r[kColComment] = L"詳細は製品情報を参照してください。\\n" + std::wstring(pick(kWords));
  const std::wstring payload = std::to_wstring(3 + random() % 500) + L"kg";
  const std::wstring reach = std::to_wstring(500 + random() % 3000) + L"mm";
  switch (random() % 6) {
    case 0:
      r[kColRobotType] = L"垂直多関節";
      r[kColRobotPurpose] = pick(kWords);
      r[kColRobotMaxPayload] = payload;
      r[kColRobotReach] = reach;
      r[kColRobotAccuracy] = L"±0.0" + std::to_wstring(2 + random() % 7) + L"mm";
      break;
    case 1:
      r[kColPositioner_Type] = L"2軸";
      r[kColPositionerMaxPayload] = payload;
      r[kColPositionerRange1] = L"±180°";
      r[kColPositionerRange2] = L"±135°";
      break;
    case 2:
      r[kColSpindleType] = L"高周波";
      r[kColSpindlePurpose] = pick(kWords);
      r[kColSpindleToolAttachment] = L"HSK-A63";
      r[kColSpindleMaxSpindle] = L"24000rpm";
      r[kColSpindleCoolingType] = L"水冷";
      r[kColSpindleOutputPower] = L"11kW";
      break;
    case 3:
      r[kColTorchType] = L"空冷";
      r[kColTorchApplication] = L"MAG";
      r[kColTorchShield] = L"CO2";
      r[kColTorchTorchAngle] = L"45°";
      break;
    case 4:
      r[kColGripperType] = L"平行";
      r[kColGripperAirPressure] = L"0.5MPa";
      r[kColGripperStroke] = L"20mm";
      r[kColGripperGrippingForce] = L"300N";
      break;
    default:
      break;
  }
  return r;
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
  CatalogUserSettings user;
  if (CatalogDB_open(doc.db, folder.wstring()) != 0) {
    std::fprintf(stderr, "cannot open %s\n", (folder / "_catalog.db").c_str());
    return 1;
  }
  std::mt19937 random(59);
  const auto fill_start = Clock::now();
  doc.db.Connection().Execute(L"BEGIN");
  for (int n = 0; n < kComponents; ++n) {
    if (CatalogDB_execute(doc.db, InsertComponent(MakeComponent(n, random))) != 0) return 1;
  }
  doc.db.Connection().Execute(L"COMMIT");
  std::printf("catalogue: %d components in %s (%.0f ms to write)\n", kComponents, folder.c_str(),
              Ms(fill_start));

  // The program loads every row at start-up, before any search: so does the driver, once.
  Doc_query(doc, SelectAllComponents(), user);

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
        const auto start = Clock::now();
        const auto statement = Tree_searchStatement(all, words[w], user);
        if (!statement || CatalogDB_select(doc.db, *statement, doc.records) != 0) return 1;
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
