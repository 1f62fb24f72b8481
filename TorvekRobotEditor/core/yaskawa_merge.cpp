/*
 * Weaves a second robot's job into the text of a first one. Files become lines, the second job is
 * reduced to a YaskawaMergeJob, and one pass over the first job's lines writes the result. Both
 * sides recognise lines by the same patterns and pair them by order of appearance, so the numbers
 * the jobs carried do not matter: item i of the first job becomes 2i and its partner 2i + 1. Lines
 * that no rule handles are copied as they stand.
 */
#include "TorvekRobotEditor/core/yaskawa_merge.h"

#include <algorithm>
#include <cstdint>

#include "libQorm/filesystem/regular_file.h"
#include "libQorm/filesystem/text_file.h"
#include "libQorm/string/format.h"
#include "libQorm/string/regex.h"
#include "libQorm/string/string_helpers.h"

namespace robot_editor {
namespace {

namespace qs = qorm::string;
namespace fs = qorm::filesystem;

// Job files are small text; a bigger file is not a job.
constexpr std::uint64_t kMaxJobBytes = 256u << 20;

// Apart from kRconf, the patterns are anchored at the line start, so an indented line of the first
// job matches none of them and is copied unchanged.
constexpr wchar_t kName[] = L"^//NAME\\b";
constexpr wchar_t kNpos[] = L"^///NPOS\\b";
constexpr wchar_t kTool[] = L"^///TOOL\\b";
constexpr wchar_t kRconf[] = L"///RCONF\\b";  // anywhere in the line, as the controller writes it
constexpr wchar_t kRobot[] = L"^C\\d+?=";
constexpr wchar_t kBase[] = L"^BC\\d+?=";
constexpr wchar_t kStation[] = L"^EC\\d+?=";
constexpr wchar_t kGroup1[] = L"^///GROUP1\\b";

bool Is(std::wstring_view line, const wchar_t* pattern) { return qs::RegexSearch(line, pattern); }

// MOVJ must end as a word, while MOVL and SMOVL match by prefix, so longer words beginning with
// them count as moves too. Collecting and merging share this test, which keeps their move indexes
// comparable.
bool IsMove(std::wstring_view line) {
  return Is(line, L"^MOVJ\\b") || Is(line, L"^MOVL") || Is(line, L"^SMOVL");
}

std::wstring Field(std::wstring_view line, std::wstring_view separator, int index) {
  return qs::GetDelimitedField(separator, index, line);
}

std::wstring TrimmedLeft(std::wstring text) {
  std::size_t i = 0;
  while (i < text.size() && qs::IsBlank(text[i])) ++i;
  return text.substr(i);
}

// The integer value of a count as the controller's files write it: leading blanks, a sign,
// digits; anything else ends it (no digits: 0).
std::int64_t IntegerValue(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && qs::IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    // Clamping after each digit keeps value * 10 well inside 64 bits, however long the digit run
    // is.
    value = std::min<std::int64_t>(value * 10 + (text[i] - L'0'), INT32_MAX);
  }
  return negative ? -value : value;
}

bool IsWordChar(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') ||
         c == L'_';
}

// `line` with every position reference (a word C, BC or EC followed by digits, any case)
// numbered `number`.
std::wstring Renumber(std::wstring_view line, int number) {
  // Works on whole words: with number 2, "MOVJ c1 VJ=50" becomes "MOVJ C00002 VJ=50". The prefix
  // comes out in upper case, and VJ stays because it is not a prefix followed by digits.
  std::wstring out;
  out.reserve(line.size() + 8);
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsWordChar(line[i]) && (i == 0 || !IsWordChar(line[i - 1]))) {
      std::size_t end = i;
      while (end < line.size() && IsWordChar(line[end])) ++end;
      const std::wstring word = qs::ToUpper(line.substr(i, end - i));
      for (const wchar_t* prefix : {L"BC", L"EC", L"C"}) {
        const std::wstring_view p(prefix);
        if (word.size() > p.size() && word.starts_with(p) &&
            std::all_of(word.begin() + static_cast<std::ptrdiff_t>(p.size()), word.end(),
                        [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
          out += qs::FormatText(L"%s%05d", prefix, number);
          i = end;
          break;
        }
      }
      // i equals end only after a replacement; any other word is copied whole, so its tail is not
      // tested as a word of its own.
      if (i == end) continue;
      out.append(line.substr(i, end - i));
      i = end;
      continue;
    }
    out += line[i++];
  }
  return out;
}

// Counts of the first job's position lines, for the partners the merge writes.
struct FirstCounts {
  std::size_t robot = 0, base = 0, station = 0;
};

// Counted ahead of the merge pass, because the ///NPOS line may be written before the positions it
// counts have been reached.
FirstCounts CountFirst(const std::vector<std::wstring>& lines) {
  FirstCounts counts;
  for (const std::wstring& line : lines) {
    if (Is(line, kRobot)) ++counts.robot;
    if (Is(line, kBase)) {
      ++counts.base;
    } else if (Is(line, kStation)) {
      ++counts.station;
    }
  }
  return counts;
}

}  // namespace

bool ReadYaskawaJobLines(std::string_view bytes, std::vector<std::wstring>& lines) {
  lines.clear();
  if (bytes.empty()) return false;
  const auto mode = fs::TextModeForEncoding(fs::TextEncodingProbe().Detect(bytes));
  if (!mode) return false;
  lines = fs::TextLines(fs::DecodeText(bytes, *mode), true, true).ToVector();
  return !lines.empty();
}

bool ReadYaskawaJobFile(const std::filesystem::path& path, std::vector<std::wstring>& lines) {
  lines.clear();
  std::string bytes;
  if (!fs::ReadRegularFile(path, bytes, kMaxJobBytes)) return false;
  return ReadYaskawaJobLines(bytes, lines);
}

YaskawaMergeJob CollectYaskawaMergeJob(const std::vector<std::wstring>& lines) {
  YaskawaMergeJob job;
  // Running state: a robot position takes the last tool and configuration seen above it, or empty
  // text when there were none.
  std::wstring tool;
  std::wstring rconf;
  for (const std::wstring& line : lines) {
    if (Is(line, kTool)) {
      tool = TrimmedLeft(Field(line, L" ", 1));
    } else if (Is(line, kRconf)) {
      rconf = TrimmedLeft(Field(line, L" ", 1));
    } else if (Is(line, kRobot)) {
      job.positions.push_back({Field(line, L"=", 1), tool, rconf});
    }
    if (Is(line, kBase)) {
      job.base.push_back(Field(line, L"=", 1));
    } else if (Is(line, kStation)) {
      job.station.push_back(Field(line, L"=", 1));
    }
    if (IsMove(line)) job.moves.push_back(line);
    if (Is(line, kGroup1)) job.groupName = Field(line, L" ", 1);
  }
  return job;
}

std::wstring MergeYaskawaJobs(const std::vector<std::wstring>& firstLines,
                              const YaskawaMergeJob& second, const std::wstring& mergedName) {
  const FirstCounts first = CountFirst(firstLines);
  // The partners written: the second job's positions that the first job's reach.
  const std::int64_t partners[3] = {
      static_cast<std::int64_t>(std::min(first.robot, second.positions.size())),
      static_cast<std::int64_t>(std::min(first.base, second.base.size())),
      static_cast<std::int64_t>(std::min(first.station, second.station.size()))};

  std::wstring out;
  std::size_t robot = 0, base = 0, station = 0, move = 0;
  int counter = 0;  // the position number of the next move pair
  std::wstring tool, rconf, rconfWritten, secondRconfWritten;
  // True while the last robot position written came from the second job, whose tool is then the
  // one last stated in the output.
  bool secondLast = false;
  auto line_out = [&out](std::wstring_view text) {
    out.append(text);
    out += L'\n';
  };

  for (const std::wstring& line : firstLines) {
    if (!mergedName.empty() && Is(line, kName)) {
      line_out(L"//NAME " + mergedName);
      continue;
    }
    if (Is(line, kNpos)) {
      std::vector<std::wstring> fields;
      qs::SplitString(Field(line, L" ", 1), L",", fields);
      // If the jobs hold 3 and 2 robot positions and nothing else, "3,0,0,0" becomes "5,0,0,0".
      // Only the first three fields (robot, base, station) change; a line without a filled field
      // falls through and is copied.
      if (std::any_of(fields.begin(), fields.end(), [](const auto& f) { return !f.empty(); })) {
        for (std::size_t k = 0; k < fields.size() && k < 3; ++k) {
          fields[k] = qs::FormatText(L"%lld", static_cast<long long>(IntegerValue(fields[k]) + partners[k]));
        }
        std::wstring joined;
        for (std::size_t k = 0; k < fields.size(); ++k) joined += (k ? L"," : L"") + fields[k];
        line_out(L"///NPOS " + joined);
        continue;
      }
    }
    if (Is(line, kTool)) tool = TrimmedLeft(Field(line, L" ", 1));
    if (Is(line, kRconf)) {
      rconf = TrimmedLeft(Field(line, L" ", 1));
      if (rconfWritten.empty()) rconfWritten = rconf;
    }
    if (Is(line, kRobot)) {
      // The partner's ///TOOL line came last, so the first job's tool is stated again before its
      // next position.
      if (secondLast) {
        line_out(L"///TOOL " + tool);
        if (rconfWritten != rconf) {
          line_out(L"///RCONF " + rconf);
          rconfWritten = rconf;
        }
        secondLast = false;
      }
      // The third robot position (robot = 2) is written as C00004 and its partner as C00005.
      line_out(qs::FormatText(L"C%05d=%s", static_cast<int>(2 * robot), Field(line, L"=", 1)));
      if (robot < second.positions.size()) {
        const MergePosition& partner = second.positions[robot];
        line_out(L"///TOOL " + partner.tool);
        // Compared with the second job's own last configuration, so successive partners that share
        // one get a single ///RCONF line.
        if (partner.rconf != secondRconfWritten) {
          line_out(L"///RCONF " + partner.rconf);
          secondRconfWritten = partner.rconf;
        }
        line_out(qs::FormatText(L"C%05d=%s", static_cast<int>(2 * robot + 1), partner.value));
        secondLast = true;
      }
      ++robot;
      continue;
    }
    const bool isBase = Is(line, kBase);
    if (isBase || Is(line, kStation)) {
      const wchar_t* prefix = isBase ? L"BC" : L"EC";
      const std::vector<std::wstring>& partners2 = isBase ? second.base : second.station;
      // A reference, so the increment below advances the counter of this line's kind; BC and EC
      // are numbered independently.
      std::size_t& index = isBase ? base : station;
      line_out(qs::FormatText(L"%s%05d=%s", prefix, static_cast<int>(2 * index), Field(line, L"=", 1)));
      if (index < partners2.size()) {
        line_out(qs::FormatText(L"%s%05d=%s", prefix, static_cast<int>(2 * index + 1), partners2[index]));
      }
      ++index;
      continue;
    }
    if (Is(line, kGroup1)) {
      line_out(line);
      line_out(L"///GROUP2 " + second.groupName);
      continue;
    }
    if (IsMove(line)) {
      std::wstring merged = Renumber(line, counter);
      // For the second move counter is 2, so "MOVL C00001 V=100" with the partner "MOVL C00001
      // V=80" gives "MOVL C00002 V=100 +MOVL C00003 V=80".
      if (move < second.moves.size()) merged += L" +" + Renumber(second.moves[move], counter + 1);
      line_out(merged);
      ++move;
      // Advances by two even without a partner, so the number stays twice the move index, matching
      // the position numbering.
      counter += 2;
      continue;
    }
    line_out(line);
  }
  return out;
}

}  // namespace robot_editor
