// Runs the client's page query page by page over the tools of a server and counts the rows
// and distinct ids, sorted by the given ORDER BY lists.
//   online_paging_ties SERVER_ENV TOOLS "DIA" "DIA, TOOL_ATTRIBUTE.ID" ...
// SERVER_ENV is the file tests/support/pg_test_server writes (PG_PORT, PG_USER, PG_PASSWORD).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "Corvelle/online/brevnik_db_access.h"
#include "Corvelle/online/brevnik_find_condition.h"
#include "Corvelle/online/odbc.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: online_paging_ties SERVER_ENV TOOLS ORDER_BY...\n");
    return 2;
  }
  std::map<std::string, std::string> server;
  std::ifstream env(argv[1]);
  for (std::string line; std::getline(env, line);) {
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) server[line.substr(0, eq)] = line.substr(eq + 1);
  }
  using corvelle::odbc::QuoteAttributeValue;
  const std::string text = "Driver={PostgreSQL ANSI};Server=127.0.0.1;Port=" +
                           QuoteAttributeValue(server["PG_PORT"]) + ";Database=brevnik;UID=" +
                           QuoteAttributeValue(server["PG_USER"]) +
                           ";PWD=" + QuoteAttributeValue(server["PG_PASSWORD"], true);
  corvelle::odbc::Connection connection;
  if (!connection.Open(text, 15)) {
    std::fprintf(stderr, "%s\n", connection.error().message.c_str());
    return 1;
  }
  const int tools = std::atoi(argv[2]);
  BrevnikFindCondition condition;
  condition.range_texts[0] = L"6";
  const BrevnikFilter filter = BuildBrevnikFilter(condition);
  for (int a = 3; a < argc; ++a) {
    const std::string sql = BrevnikLib::ToolPageSql(filter, argv[a]);
    std::set<std::string> ids;
    int rows = 0;
    for (int skip = 0; skip < tools; skip += 10) {
      corvelle::odbc::Statement page(connection);
      std::vector<corvelle::odbc::Param> params = filter.params;
      params.emplace_back(skip);
      if (!page.Run(sql, params)) {
        std::fprintf(stderr, "%s\n", page.error().message.c_str());
        return 1;
      }
      while (page.Next()) {
        ++rows;
        ids.insert(page.Text("ID").value_or(""));
      }
    }
    std::printf("ORDER BY %-34s pages %d  rows %d  distinct ids %zu\n", argv[a], (tools + 9) / 10,
                rows, ids.size());
  }
  return 0;
}
