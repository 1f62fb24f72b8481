/*
 * Runs searches, whole-text matches and replacements on Boost.Regex, sharing compiled patterns
 * through one process-wide cache. The public functions get their pattern from CompiledRegex,
 * directly or through a helper, and take a null pointer as an invalid pattern. Matching runs
 * inside try blocks because Boost throws when a match grows too complex. Match results point into
 * the caller's text, so sub-matches are copied into strings before a function returns.
 */
#include "libQorm/string/regex.h"

#include "libQorm/string/regex_cache.h"

#include <boost/regex.hpp>
#include <iterator>
#include <locale>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace qorm::string {
namespace {

using Regex = boost::wregex;
using Match = boost::match_results<const wchar_t*>;

// Enough for every pattern an importer or editor uses; when a program cycles through more,
// the cache starts over rather than growing without bound.
constexpr std::size_t kCacheLimit = 256;

const std::locale& RegexLocale() {
  // Unicode case folding for "ignore case", the same whatever the user's locale.
  static const std::locale loc = [] {
    // std::locale throws when the system has no locale of this name. The classic locale exists
    // everywhere, so the static still gets a value.
    try {
      return std::locale("C.UTF-8");
    } catch (const std::exception&) {
      return std::locale::classic();
    }
  }();
  return loc;
}

}  // namespace

namespace detail {

// The cache key is the pattern after one character that tells whether case is ignored.
std::shared_ptr<const boost::wregex> CompiledRegex(std::wstring_view pattern, bool match_case) {
  static std::mutex mutex;
  static std::unordered_map<std::wstring, std::shared_ptr<const Regex>> cache;
  // Without the prefix, a search that respects case could be handed the object compiled for
  // ignoring it. The pattern "abc" is filed as "cabc" or "iabc".
  std::wstring key(1, match_case ? L'c' : L'i');
  key += pattern;
  {
    // The lock covers the look-up alone, so a slow compilation does not hold up other threads. Two
    // threads may therefore compile the same pattern at once; emplace then keeps the entry that
    // came first, and both objects work alike.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
  }
  std::shared_ptr<const Regex> compiled;
  try {
    auto re = std::make_shared<Regex>();
    // The locale must be set before assign: imbue discards a pattern that is already compiled.
    re->imbue(RegexLocale());
    // By default Boost lets '^' and '$' match at line breaks inside the text and '.' match a line
    // feed; the two no_mod flags turn that off.
    auto flags = boost::regex_constants::ECMAScript | boost::regex_constants::no_mod_m |
                 boost::regex_constants::no_mod_s;
    if (!match_case) flags |= boost::regex_constants::icase;
    re->assign(pattern.data(), pattern.data() + pattern.size(), flags);
    compiled = std::move(re);
  } catch (const std::exception&) {
    // The null is stored like any other result, so repeating a bad pattern costs a look-up instead
    // of another failed compilation.
    compiled = nullptr;
  }
  std::lock_guard<std::mutex> lock(mutex);
  // Clearing does not disturb searches in progress, because each caller holds its own shared_ptr
  // to the regex it uses.
  if (cache.size() >= kCacheLimit) cache.clear();
  cache.emplace(std::move(key), compiled);
  return compiled;
}

}  // namespace detail

namespace {

std::shared_ptr<const Regex> Compiled(std::wstring_view pattern, bool match_case = false) {
  return detail::CompiledRegex(pattern, match_case);
}

// Whole-text match into `match`; false on no match, an invalid pattern or a match that
// grows too complex.
bool MatchWhole(std::wstring_view text, std::wstring_view pattern, Match& match) {
  auto re = Compiled(pattern);
  if (!re) return false;
  try {
    return boost::regex_match(text.data(), text.data() + text.size(), match, *re);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

RegexResult RegexFind(std::wstring_view text, std::wstring_view pattern) {
  return RegexFind(text, pattern, false);
}

RegexResult RegexFind(std::wstring_view text, std::wstring_view pattern, bool matchCase) {
  RegexResult result;
  auto re = Compiled(pattern, matchCase);
  if (!re) return result;
  try {
    Match m;
    if (boost::regex_search(text.data(), text.data() + text.size(), m, *re)) {
      result.text.assign(m[0].first, m[0].second);
      // Searching "x12" for "[0-9]+" gives position 1 and length 2. Without a match the defaults
      // of RegexResult stay, with position -1.
      result.position = static_cast<int>(m[0].first - text.data());
      result.length = static_cast<int>(m[0].second - m[0].first);
    }
  } catch (const std::exception&) {
    return RegexResult{};
  }
  return result;
}

std::wstring RegexReplace(std::wstring_view text, std::wstring_view pattern,
                          std::wstring_view replacement) {
  auto re = Compiled(pattern);
  if (!re) return {};
  try {
    std::wstring out;
    out.reserve(text.size());
    boost::regex_replace(std::back_inserter(out), text.begin(), text.end(), *re,
                         std::wstring(replacement), boost::format_default);
    return out;
  } catch (const std::exception&) {
    return {};
  }
}

bool RegexReplace(std::wstring_view text, std::wstring_view pattern,
                  std::wstring_view replacement, bool matchCase, std::wstring& out) {
  auto re = Compiled(pattern, matchCase);
  if (!re) return false;
  try {
    // Building the result apart from `out` keeps the caller's text whole if Boost throws midway,
    // and allows `text` to be a view of `out` itself.
    std::wstring result;
    result.reserve(text.size());
    boost::regex_replace(std::back_inserter(result), text.begin(), text.end(), *re,
                         std::wstring(replacement), boost::format_default);
    out = std::move(result);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool RegexSearch(std::wstring_view text, std::wstring_view pattern) {
  return RegexFind(text, pattern).position >= 0;
}

bool RegexMatchGroups(std::wstring_view text, std::wstring_view pattern,
                      std::vector<std::wstring>& groups) {
  Match m;
  if (!MatchWhole(text, pattern, m)) return false;
  // Emptied only once the match has succeeded, so a failure leaves the caller's groups alone.
  groups.clear();
  for (std::size_t i = 0; i < m.size(); ++i) {
    groups.push_back(m[i].matched ? std::wstring(m[i].first, m[i].second) : std::wstring());
  }
  return true;
}

std::wstring RegexGetGroup(std::wstring_view text, std::wstring_view pattern, int index) {
  Match m;
  if (index < 0 || !MatchWhole(text, pattern, m)) return {};
  // A group can exist without taking part: "(a)|(b)" matched against "a" has three sub-matches,
  // and index 2 gives an empty text.
  if (static_cast<std::size_t>(index) >= m.size() || !m[index].matched) return {};
  return std::wstring(m[index].first, m[index].second);
}

}  // namespace qorm::string
