// Timed driver of the tool library store over generated libraries in FOLDER:
//
//   tool_store_bench FOLDER [TOOLS [ASSEMBLIES [SEARCHED [INSERTS]]]]
//
//   - GetAllTools over TOOLS tools (default 10,000) and GetAllAssemblies over ASSEMBLIES
//     assemblies (default 10,000) of two holders each: ms and the statements run;
//   - the browser's list fill of both (root category): the load plus the texts of every
//     shown column of every row, ms;
//   - FindTools("10") over SEARCHED tools (default 100,000): ms and rows found;
//   - INSERTS InsertTool calls (default 1,000) into a new file in FOLDER, each its own
//     statement and commit (so the figure depends on the disk's sync time): ms.
//
// The libraries are generated in /dev/shm and copied into FOLDER before they are measured.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "Corvelle/store/browse_columns.h"
#include "Corvelle/store/browse_records.h"
#include "Corvelle/store/browse_tree.h"
#include "Corvelle/store/corvelle.h"
#include "libQorm/filesystem/path_text.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using qorm::cnc::Assembly;
using qorm::cnc::Corvelle;
using qorm::cnc::Holder;
using qorm::cnc::Tool;

namespace {

// The browser's fill of the root category of `mode`, then the text of every shown column of
// every row (what a list that is not virtual would ask for): rows and characters made.
template <class Record>
size_t RowTexts(std::span<const qorm::cnc::browser::ListColumn<Record>> columns,
                const std::vector<Record>& records) {
  size_t chars = 0;
  for (const Record& record : records)
    for (const auto& column : columns)
      if (column.shown) chars += column.text(record).size();
  return chars;
}

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

Tool RandomTool(std::mt19937& rng, int i) {
  std::uniform_int_distribution<int> type(101, 112);
  std::uniform_int_distribution<int> dia(1, 400);
  Tool tool(dia(rng) / 20.0, 20.0 + i % 37, 60.0 + i % 91);
  tool.TYPE = type(rng);
  tool.NAME = L"Tool " + std::to_wstring(i);
  tool.MAKERNAME = L"Maker " + std::to_wstring(i % 53);
  tool.COMMENT = L"generated";
  return tool;
}

// Fills a new library through the store's inserts. The file is built in memory-backed
// /dev/shm (one commit per insert costs nothing there) and then copied to `file`.
void Generate(const fs::path& file, int tools, int holders, int assemblies) {
  const fs::path scratch =
      fs::path("/dev/shm") / ("tool_store_bench_" + std::to_string(::getpid()) + ".tdb");
  fs::remove(scratch);
  Corvelle store;
  store.OpenLibrary(qorm::filesystem::PathToWide(scratch));
  std::mt19937 rng(44);
  std::vector<Tool> made_tools;
  std::vector<Holder> made_holders;
  for (int i = 0; i < tools; ++i) {
    made_tools.push_back(RandomTool(rng, i));
    store.InsertTool(made_tools.back());
  }
  for (int i = 0; i < holders; ++i) {
    Holder holder;
    holder.TYPE = 101 + i % 7;
    holder.NAME = L"Holder " + std::to_wstring(i);
    holder.SEGMENTS = {{63.0, 63.0, 25.4}, {44.45, 32.0, 40.0 + i % 10}};
    store.InsertHolder(holder);
    made_holders.push_back(holder);
  }
  std::uniform_int_distribution<int> pick_holder(0, holders - 1);
  for (int i = 0; i < assemblies; ++i) {
    Assembly assembly;
    assembly.NAME = L"Assembly " + std::to_wstring(i);
    assembly.tool = made_tools[static_cast<size_t>(i % tools)];
    assembly.holders = {made_holders[static_cast<size_t>(pick_holder(rng))],
                        made_holders[static_cast<size_t>(pick_holder(rng))]};
    store.InsertAssembly(assembly);
  }
  store.Open(L":memory:");
  fs::copy_file(scratch, file, fs::copy_options::overwrite_existing);
  fs::remove(scratch);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: tool_store_bench FOLDER [TOOLS [ASSEMBLIES [SEARCHED [INSERTS]]]]\n");
    return 2;
  }
  const fs::path folder = argv[1];
  const int tools = argc > 2 ? std::atoi(argv[2]) : 10000;
  const int assemblies = argc > 3 ? std::atoi(argv[3]) : 10000;
  const int searched = argc > 4 ? std::atoi(argv[4]) : 100000;
  const int insert_count = argc > 5 ? std::atoi(argv[5]) : 1000;
  const int holders = 2000;
  fs::create_directories(folder);

  const fs::path library = folder / "bench.tdb";
  Generate(library, tools, holders, assemblies);
  Corvelle store;
  store.OpenLibrary(qorm::filesystem::PathToWide(library));
  // Each load runs three times: the first meets a cold process (heap growth, file pages),
  // the others show what a reload from the browser's tree costs.
  for (int run = 1; run <= 3; ++run) {
    std::vector<Tool> out;
    const auto start = Clock::now();
    const int n = store.GetAllTools(out);
    std::printf("GetAllTools (run %d): %d tools, 1 statement, %.0f ms\n", run, n, Ms(start));
  }
  for (int run = 1; run <= 3; ++run) {
    std::vector<Assembly> out;
    const auto start = Clock::now();
    const int n = store.GetAllAssemblies(out);
    const double ms = Ms(start);
    // One select of the assemblies, then the tools and the holders they name, 500 ids per
    // statement (the store's chunk size).
    std::set<std::wstring> tool_ids, holder_ids;
    size_t held = 0;
    for (const Assembly& a : out) {
      tool_ids.insert(a.tool.ID);
      for (const Holder& h : a.holders) holder_ids.insert(h.ID);
      held += a.holders.size();
    }
    const size_t statements = 1 + (tool_ids.size() + 499) / 500 + (holder_ids.size() + 499) / 500;
    std::printf("GetAllAssemblies (run %d): %d assemblies, %zu holders, %zu statements, %.0f ms\n",
                run, n, held, statements, ms);
  }

  namespace browser = qorm::cnc::browser;
  for (int run = 1; run <= 3; ++run) {
    browser::BrowseRecords records;
    auto start = Clock::now();
    browser::FillRecords(store, browser::kToolMode, browser::kAllCode, L"", records);
    size_t chars = RowTexts(browser::ToolListColumns(), records.tools);
    std::printf("Browser fill, tools (run %d): %zu rows, %zu characters, %.0f ms\n", run,
                records.tools.size(), chars, Ms(start));
    start = Clock::now();
    browser::FillRecords(store, browser::kAssemblyMode, browser::kAllCode, L"", records);
    chars = RowTexts(browser::AssemblyListColumns(), records.assemblies);
    std::printf("Browser fill, assemblies (run %d): %zu rows, %zu characters, %.0f ms\n", run,
                records.assemblies.size(), chars, Ms(start));
  }

  const fs::path large = folder / "search.tdb";
  Generate(large, searched, 1, 0);
  Corvelle search;
  search.OpenLibrary(qorm::filesystem::PathToWide(large));
  for (int run = 1; run <= 3; ++run) {
    std::vector<Tool> out;
    const auto start = Clock::now();
    const int n = search.FindTools(L"10", out);
    std::printf("FindTools(\"10\") (run %d): %d of %d tools, %.0f ms\n", run, n, searched,
                Ms(start));
  }

  const fs::path inserts = folder / "inserts.tdb";
  fs::remove(inserts);
  Corvelle fresh;
  fresh.OpenLibrary(qorm::filesystem::PathToWide(inserts));
  std::mt19937 rng(7);
  std::vector<Tool> batch;
  for (int i = 0; i < insert_count; ++i) batch.push_back(RandomTool(rng, i));
  const auto start = Clock::now();
  int failed = 0;
  for (const Tool& tool : batch) failed += fresh.InsertTool(tool);
  std::printf("InsertTool x %d (one commit each): %.0f ms, %d failed\n", insert_count, Ms(start),
              failed);
  return failed == 0 ? 0 : 1;
}
