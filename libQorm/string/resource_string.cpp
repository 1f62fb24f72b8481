/*
 * Keeps one process-wide map from id to text behind a mutex, built on first use so that
 * registering during static initialization works too. Look-ups return copies, which outlive a
 * later replacement of the entry.
 */
#include "libQorm/string/resource_string.h"

#include <mutex>
#include <unordered_map>

namespace qorm::string {
namespace {

struct Table {
  std::mutex mutex;
  std::unordered_map<unsigned, std::wstring> texts;
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

void RegisterResourceStrings(std::span<const ResourceString> table) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (const ResourceString& entry : table) {
    // A std::wstring must not be assigned a null pointer.
    t.texts[entry.id] = entry.text ? entry.text : L"";
  }
}

std::wstring LoadResourceString(unsigned id) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.texts.find(id);
  return it == t.texts.end() ? std::wstring() : it->second;
}

}  // namespace qorm::string
